// The browser has no threads: a save's files are written when it is handed over.
#include "platform/background_writer.h"

namespace canopy {

bool BackgroundWriter::runsInCaller() const {
    return true;
}

}  // namespace canopy
