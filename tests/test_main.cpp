// The main of every test program. Each test starts with a fresh services context: a fixture's
// engine brings its own, and services a test installs before it builds one (or without one) go to
// a set waiting for the next engine, which this drops before each test (platform/services.h).
#include <gtest/gtest.h>

#include "platform/services.h"

namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { canopy::Services::dropWaiting(); }
};

}  // namespace

// Read by LeakSanitizer in the sanitizer build. SDL's sound start-up (the mixer test opens a real
// device) goes through D-Bus, which keeps a buffer for the life of the process: the system
// library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
