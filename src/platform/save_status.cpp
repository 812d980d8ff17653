/*
 * Keeps track of which writers are currently failing to save and condenses them into one problem
 * to show. Writers report failure or success by name, and readers can poll the version to learn
 * when the shown problem has changed. One mutex guards both the table and the version.
 */
#include "platform/save_status.h"

#include <cerrno>

#include "platform/services.h"

namespace canopy {

SaveProblem saveProblemOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        // An exhausted quota or a file over the size limit is reported as a full disk.
        case EDQUOT:
        case EFBIG:
            return SaveProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveProblem::ReadOnly;
        default:
            return SaveProblem::WriteError;
    }
}

void SaveStatus::failed(std::string_view writer, SaveProblem why) {
    // Comes before the lock, because succeeded() takes the same mutex itself.
    if (why == SaveProblem::None) return succeeded(writer);
    std::lock_guard lock(mutex_);
    const SaveProblem before = problemLocked();
    const auto it = failing_.find(writer);
    if (it != failing_.end())
        it->second = why;
    else
        failing_.emplace(std::string(writer), why);
    changed(before);
}

void SaveStatus::succeeded(std::string_view writer) {
    std::lock_guard lock(mutex_);
    if (failing_.empty()) return;  // the usual case: nothing to look up
    const auto it = failing_.find(writer);
    if (it == failing_.end()) return;
    const SaveProblem before = problemLocked();
    failing_.erase(it);
    changed(before);
}

SaveProblem SaveStatus::problem() const {
    std::lock_guard lock(mutex_);
    return problemLocked();
}

std::uint64_t SaveStatus::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

void SaveStatus::reset() {
    std::lock_guard lock(mutex_);
    const SaveProblem before = problemLocked();
    failing_.clear();
    changed(before);
}

// The caller must hold the mutex. With several writers failing, the first entry in the table
// speaks for all.
SaveProblem SaveStatus::problemLocked() const {
    return failing_.empty() ? SaveProblem::None : failing_.begin()->second;
}

void SaveStatus::changed(SaveProblem before) {
    // The version moves only if the reported problem differs: a second writer failing behind the
    // first leaves it alone.
    if (problemLocked() != before) ++version_;
}

SaveStatus& saveStatus() {
    auto& status = Services::current().saveStatus;
    if (!status) status = std::make_unique<SaveStatus>();
    return *status;
}

}  // namespace canopy
