#include "platform/folder_lock.h"

namespace canopy {

// A browser tab is one game on a folder of its own; there is nothing to share it with.
DataFolderLock DataFolderLock::take(const std::filesystem::path&) {
    return DataFolderLock(Outcome::Held, -1, {});
}

DataFolderLock::~DataFolderLock() = default;

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : outcome_(other.outcome_), fd_(-1), reason_(std::move(other.reason_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    outcome_ = other.outcome_;
    reason_ = std::move(other.reason_);
    return *this;
}

}  // namespace canopy
