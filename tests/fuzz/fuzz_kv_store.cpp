// The key-value store opened on whatever bytes its file (and its write-ahead log, after "\n--\n")
// holds. An open store reads and writes; what it wrote is there when it is opened again.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/kv_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    const auto dir = fuzz::scratch() / "kv";
    std::filesystem::create_directories(dir);
    fuzz::clearFolder(dir);
    const auto file = dir / "prefs.db";
    const auto inputs = fuzz::parts(fuzz::bytes(data, size), 2);
    fuzz::writeFile(file, inputs[0]);
    if (inputs.size() > 1) fuzz::writeFile(dir / "prefs.db-wal", inputs[1]);

    bool wrote = false;
    if (auto store = KeyValueStore::open(file)) {
        for (const auto& e : store->all()) {
            if (e.isFloat)
                (void)store->getFloat(e.key);
            else
                (void)store->getInt(e.key);
        }
        store->setInt("fuzz", 7);
        store->setFloat("fuzzReal", 0.5f);
        wrote = store->getInt("fuzz", 0) == 7;
    }
    if (wrote) {
        auto again = KeyValueStore::open(file);
        if (!again || again->getInt("fuzz", 0) != 7) std::abort();
    }
    return 0;
}
