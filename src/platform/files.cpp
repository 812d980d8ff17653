/*
 * Reads whole files into strings, and replaces them by writing a temporary file next to the target
 * and renaming it over. In a write the order is create, write, optional sync, close, rename; a
 * failure before the rename skips it, so the target keeps its old content. Successful writes and
 * removals end in requestPersist, while reads and syncs do not. DataFolder only chooses and
 * composes paths, apart from creating its root.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/persist.h"

namespace canopy::files {
namespace fs = std::filesystem;

std::optional<std::string> read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Straight into a string of the file's size: copied through a string stream, a large content
    // file was held two and a half times over while it was read.
    std::string content;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file gives 0, and one that can't be sought gives -1 with the stream failed; both
    // skip the sized read and go to the stream copy below.
    if (size > 0 && in) {
        content.resize(static_cast<std::size_t>(size));
        in.read(content.data(), size);
        // If 100 bytes were measured and only 60 arrived, the string is cut to 60 and eof is set.
        // Reading exactly the measured size doesn't set eof, so an unchanged file goes on to the
        // copy below, which adds nothing.
        content.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (in.eof()) return content;  // it shrank meanwhile
    }
    // A file that grew meanwhile, or one whose size is not known: the rest as it comes.
    in.clear();
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    content += rest.str();
    return content;
}

bool writeAtomic(const fs::path& path, std::string_view content, int* error, Sync sync) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // The process id keeps two processes apart and the counter two calls within one. The name
    // stays in the target's folder because rename can't cross file systems.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = errno;
        log::error(log::line("cannot write ", path.string(), ": ", std::strerror(errno)));
        return false;
    }
    const char* data = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop advances by what was accepted.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // fdatasync makes the content durable before the rename makes it visible.
    if (ok && sync == Sync::Yes && ::fdatasync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // Saved at once, since the logging and the removal below may change errno.
        const int err = errno;
        if (error) *error = err;
        log::error(log::line("cannot write ", path.string(), ": ", std::strerror(err)));
        fs::remove(tmp, ec);
        return false;
    }
    requestPersist();
    return true;
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool syncData(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

bool remove(const fs::path& path) {
    std::error_code ec;
    if (fs::remove(path, ec)) requestPersist();
    // The answer comes from looking again, so a file that was never there also counts as removed.
    return !fs::exists(path, ec);
}

}  // namespace canopy::files

namespace canopy {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
}

std::filesystem::path DataFolder::defaultRoot() {
    if (const char* dir = std::getenv("CANOPY_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "canopy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "canopy";
    return std::filesystem::current_path() / "canopy-data";
}

std::string DataFolder::pathOf(std::string_view name) const {
    return root_.string() + "/" + std::string(name);
}

}  // namespace canopy
