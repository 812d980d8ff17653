#include "platform/kv_store.h"

namespace canopy {

// Files on disk: a crash mid-write leaves the last committed state.
KvJournal defaultKvJournal() {
    return KvJournal::Wal;
}

}  // namespace canopy
