#pragma once
// A small file the autoplayer rewrites many times a session (its record, the life file, the
// recorder's counts) so that a run killed from outside leaves the last one to the next session.
// While playing each text goes in place, in one write of at most a page at the file's start,
// padded with spaces to the length the file had: a kill leaves the old text or the new one
// whole, and there is no file to create, rename over and free each time. At the session's end
// the text is written whole and synced by a rename, as the game's files are.
#include <filesystem>
#include <string_view>

namespace canopy::autoplay {

class RewrittenFile {
  public:
    explicit RewrittenFile(std::filesystem::path path);
    ~RewrittenFile();
    RewrittenFile(const RewrittenFile&) = delete;
    RewrittenFile& operator=(const RewrittenFile&) = delete;

    // While playing: not synced; a text longer than a page is written by a rename instead.
    void rewrite(std::string_view text);
    // At the end (or whenever it must outlast a power cut): replaced whole and synced.
    void commit(std::string_view text);

  private:
    void close();

    std::filesystem::path path_;
    int fd_ = -1;
    std::size_t size_ = 0;  // the file's length, padding included
};

}  // namespace canopy::autoplay
