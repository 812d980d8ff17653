#include "platform/kv_store.h"

namespace canopy {

// The browser's files are in memory and copied out between commits (platform/persist.h).
KvJournal defaultKvJournal() {
    return KvJournal::Memory;
}

}  // namespace canopy
