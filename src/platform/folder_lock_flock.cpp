#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/folder_lock.h"

namespace canopy {

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
    const std::string file = (folder / kFileName).string();
    // An existing lock file is opened without O_CREAT first, so a folder somebody else holds is
    // never written, not even by a file's creation.
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    if (err == ENOENT) {
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        err = fd < 0 ? errno : 0;
    } else if (err == EACCES || err == EROFS) {
        // A lock file that may be read but not written (a folder copied read-only) still
        // locks, so a second game is told the folder is in use rather than read-only.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) err = 0;
    }
    if (fd < 0)
        return DataFolderLock(Outcome::Unwritable, -1,
                              "cannot make " + file + ": " + std::strerror(err));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return DataFolderLock(Outcome::InUse, -1, file + " is held by another process");
        return DataFolderLock(Outcome::Unwritable, -1,
                              "cannot lock " + file + ": " + std::strerror(err));
    }
    // The lock of a folder the game cannot write into is of no use: no save would land.
    if (::access(folder.c_str(), W_OK) != 0) {
        err = errno;
        ::close(fd);
        return DataFolderLock(Outcome::Unwritable, -1,
                              "cannot write into " + folder.string() + ": " + std::strerror(err));
    }
    return DataFolderLock(Outcome::Held, fd, {});
}

}  // namespace canopy
