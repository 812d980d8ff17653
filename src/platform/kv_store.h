#pragma once
// The persistent key-value store: integers and single-precision reals under string keys.
//
// One SQLite file in the data folder (synchronous=NORMAL; the journal: see KvJournal). Every
// write is its own committed transaction, unless it falls between begin() and commit(), so a
// value survives the process being killed right after the call (or the commit); after a power cut
// the last few writes may be missing but the file stays consistent, and syncCommitted() makes
// them last. Reads are served from an in-memory copy of the table that is updated as the writes
// are made and put back when their transaction fails, so it equals the file once committed. One
// store per file per process.
//
// Beside the values the store keeps the texts of the game's files (core/FileHandler.h), so that a
// change of a value and of a file commits as one: the file on disk is written after the commit and
// put back from here at start when a kill came between.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace canopy {

// How a store file keeps its journal. WAL natively. The browser build's files are in memory
// already and are copied out to the browser's storage between commits (platform/persist.h), so
// its journal stays in memory too: a side file would only add to every copy.
enum class KvJournal { Wal, Memory };
// This build's journal (kv_journal_wal.cpp natively, web/kv_journal_memory.cpp in the browser).
KvJournal defaultKvJournal();

class KeyValueStore {
  public:
    struct Entry {
        std::string key;
        bool isFloat = false;
        int i = 0;
        float f = 0.0f;
    };

    // Opens or creates the store in `file` (creating missing folders). A file that exists but is
    // not a readable store (corrupt, not SQLite, foreign table) is moved aside to
    // file + ".unreadable-<n>" with one error line, and an empty store starts in its place; see
    // recoveredFromUnreadable(). Null (and one error line) only when the file cannot be opened or
    // created at all, e.g. an unwritable folder or a file held by another process.
    // Every committed write asks for the data folder to be made lasting (requestPersist).
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file,
                                               KvJournal journal = defaultKvJournal());
    // A store that lives only as long as the object (benchmarks, tests of pure logic).
    static std::unique_ptr<KeyValueStore> openInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The stored value, or `def` when the key is missing or holds the other kind.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    // Create or replace (also replacing a value of the other kind). A failed write logs one line
    // and leaves the stored value as it was.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Every entry, ordered by key.
    std::vector<Entry> all() const;
    // Counts the changes of the values (a write of a new value or kind, a removal, a transaction
    // put back): a reader that keeps what it read knows it still holds while this stands still.
    // Two stores of a process never show the same revision.
    std::uint64_t revision() const;

    // A file's committed text, or its removal. Not a value: all(), deleteAll() and the defaults
    // never see these.
    struct FileRow {
        bool removed = false;
        std::string text;
    };
    // Whether the store lives in a file, and so can keep the files' texts past the process.
    bool onDisk() const;
    // Null when the store holds nothing for `name` (a file it never committed).
    const FileRow* fileRow(std::string_view name) const;
    void setFileText(std::string_view name, std::string_view text);
    void setFileRemoved(std::string_view name);
    // Every file row, ordered by name.
    std::vector<std::pair<std::string, FileRow>> fileRows() const;

    // The writes until the matching commit() are one transaction; pairs nest, and the outermost
    // commit() commits. False when the transaction failed (logged, every value and file row put
    // back as it was before begin()); an inner commit() answers true.
    void begin();
    bool commit();
    bool inTransaction() const;

    // Any thread, while the store lives: makes every transaction committed so far last through a
    // power cut, with one fdatasync of the journal. True when done, or when there is nothing to
    // sync (a memory journal, a store in memory).
    bool syncCommitted() const;
    // The journal file syncCommitted() syncs; empty for none.
    const std::filesystem::path& journalFile() const;

    // True when open() found an unreadable file and started empty: the empty store is not the
    // player's real progress, so callers must not treat missing keys as a fresh start.
    bool recoveredFromUnreadable() const { return recovered_; }
    // Where the unreadable file was moved (empty unless recoveredFromUnreadable()).
    const std::filesystem::path& unreadableCopy() const { return unreadableCopy_; }

  private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    bool recovered_ = false;
    std::filesystem::path unreadableCopy_;
};

// The game's store. The front end installs the real one at start; until then (and in tests of
// pure logic) the first use opens an in-memory store. Installing null goes back to that.
KeyValueStore& kvStore();
void setKvStore(std::unique_ptr<KeyValueStore> store);

}  // namespace canopy
