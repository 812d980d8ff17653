/*
 * Detects a forked child by comparing the current process id with the one stored at construction.
 */
#include <unistd.h>

#include "platform/background_writer.h"

namespace canopy {

bool BackgroundWriter::runsInCaller() const {
    return static_cast<long>(::getpid()) != owner_;
}

}  // namespace canopy
