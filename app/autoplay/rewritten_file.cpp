#include "autoplay/rewritten_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"

namespace canopy::autoplay {
namespace {

// A write that stays within the first page is copied whole or not at all when a kill comes.
constexpr std::size_t kPage = 4096;

}  // namespace

RewrittenFile::RewrittenFile(std::filesystem::path path) : path_(std::move(path)) {}

RewrittenFile::~RewrittenFile() {
    close();
}

void RewrittenFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void RewrittenFile::rewrite(std::string_view text) {
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0)
            size_ = static_cast<std::size_t>(st.st_size);
        else
            close();
    }
    if (fd_ >= 0 && text.size() <= kPage && size_ <= kPage) {
        std::string padded(text);
        if (padded.size() < size_) padded.append(size_ - padded.size(), ' ');
        if (::pwrite(fd_, padded.data(), padded.size(), 0) == static_cast<ssize_t>(padded.size())) {
            size_ = padded.size();
            return;
        }
    }
    // Too long for one page, or the write failed: replaced whole, as at the end.
    close();
    files::writeAtomic(path_, text, nullptr, files::Sync::No);
}

void RewrittenFile::commit(std::string_view text) {
    // The open file would be the one renamed over: a later rewrite opens the new one.
    close();
    files::writeAtomic(path_, text, nullptr, files::Sync::Yes);
}

}  // namespace canopy::autoplay
