/*
 * Answers whether another application is installed and opens its store page, both from a package
 * identifier. Each path goes through isPackageId() first, so an identifier that reaches a file
 * name or link holds just ASCII letters, digits, underscores and dots. The installed check looks
 * for a desktop entry in the XDG folders, which are read from the environment on every call. The
 * store path builds a link, has its form checked and hands it to the link opener.
 */
#include "platform/apps.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/links.h"
#include "platform/log.h"

namespace canopy::apps {

namespace fs = std::filesystem;

namespace {

bool isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// An unset variable and an empty one both give "", so callers fall back to the defaults in either
// case.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The XDG application folders, most personal first.
std::vector<fs::path> applicationFolders() {
    std::vector<fs::path> out;
    std::string home = env("XDG_DATA_HOME");
    if (home.empty() && !env("HOME").empty()) home = env("HOME") + "/.local/share";
    if (!home.empty()) out.push_back(fs::path(home) / "applications");
    std::string dirs = env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // Empty items are skipped: "/a::/b" gives /a and /b, with start going 0, 3, 4 and then 7,
        // past the size of 6.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) out.push_back(fs::path(dirs.substr(start, end - start)) / "applications");
        start = end + 1;
    }
    return out;
}

}  // namespace

bool isPackageId(std::string_view id) {
    if (id.empty() || !((id[0] >= 'A' && id[0] <= 'Z') || (id[0] >= 'a' && id[0] <= 'z')))
        return false;
    int parts = 1;
    bool partEmpty = false;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] == '.') {
            // A dot straight after a dot means an empty part, so "a..b" fails here, while "a."
            // fails at the final check.
            if (partEmpty) return false;
            ++parts;
            partEmpty = true;
        } else if (isWordChar(id[i])) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return parts >= 2 && !partEmpty;
}

bool isInstalled(std::string_view id) {
    if (!isPackageId(id)) return false;
    const std::string file = std::string(id) + ".desktop";
    std::error_code ec;
    // With the error code, a missing or unreadable folder counts as not holding the entry instead
    // of throwing.
    for (const auto& folder : applicationFolders())
        if (fs::is_regular_file(folder / file, ec)) return true;
    return false;
}

std::string urlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up index hex correctly: 0xC3 becomes "%C3".
    for (unsigned char c : text) {
        if (isWordChar(static_cast<char>(c)) || c == '-' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string storePageLink(std::string_view id, std::string_view linkTemplate) {
    if (!isPackageId(id)) return {};
    const std::string encoded = urlEncode(id);
    std::string link;
    if (linkTemplate.empty()) {
        link = "appstream://" + encoded;
    } else {
        constexpr std::string_view slot = "{id}";
        std::size_t at = 0;
        while (at < linkTemplate.size()) {
            const std::size_t next = linkTemplate.find(slot, at);
            if (next == std::string_view::npos) {
                link.append(linkTemplate.substr(at));
                break;
            }
            link.append(linkTemplate.substr(at, next - at)).append(encoded);
            // Continues after the slot in the template, so inserted text is not searched again.
            at = next + slot.size();
        }
    }
    // Checked on the finished link, since the template decides its scheme.
    return links::isHttpsOrStoreLink(link) ? link : std::string();
}

bool openStorePage(std::string_view id, std::string_view linkTemplate) {
    const std::string link = storePageLink(id, linkTemplate);
    if (link.empty()) {
        log::warning(log::line("store page not opened for \"", id, "\" with the link form \"",
                               linkTemplate, "\""));
        return false;
    }
    return links::openLink(link);
}

}  // namespace canopy::apps
