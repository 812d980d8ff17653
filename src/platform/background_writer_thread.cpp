#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/background_writer.h"

namespace canopy {
namespace {

// This process's id, asked of the system once and again in a child at its fork: the headless
// driver asks every frame whether the writer has work.
std::atomic<long> processId{0};

void learnProcessId() {
    processId.store(static_cast<long>(::getpid()), std::memory_order_relaxed);
}

long currentProcessId() {
    static std::once_flag once;
    std::call_once(once, [] {
        learnProcessId();
        ::pthread_atfork(nullptr, nullptr, learnProcessId);
    });
    return processId.load(std::memory_order_relaxed);
}

}  // namespace

bool BackgroundWriter::runsInCaller() const {
    return currentProcessId() != owner_;
}

}  // namespace canopy
