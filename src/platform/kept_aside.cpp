/*
 * Keeps spare copies of a file's text beside it under numbered names, and lists the ones the
 * player has yet to hear of. keepText scans the folder for copies with the same tag and returns
 * one that already holds the text; otherwise it writes the next number and notes it. The noted
 * paths wait in one shared record until markTold empties the list.
 */
#include "platform/kept_aside.h"

#include <algorithm>
#include <system_error>

#include "platform/engine_local.h"
#include "platform/files.h"

namespace canopy::keptaside {
namespace fs = std::filesystem;
namespace {

struct Kept {
    std::vector<fs::path> untold;
    // Only goes up: markTold clears the list but leaves this count alone.
    std::uint64_t noted = 0;
};

EngineLocal<Kept> kept;

// The numbers n of the copies "<name>.<tag>-<n>" beside `path`.
std::vector<long> numbersOf(const fs::path& path, std::string_view tag) {
    const std::string stem = path.filename().string() + "." + std::string(tag) + "-";
    std::vector<long> out;
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // At most nine digits are accepted, so std::stol below cannot overflow; a name with ten is
        // passed over.
        if (!name.starts_with(stem) || name.size() == stem.size() || name.size() > stem.size() + 9)
            continue;
        const std::string digits = name.substr(stem.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        out.push_back(std::stol(digits));
    }
    std::sort(out.begin(), out.end());
    return out;
}

fs::path numbered(const fs::path& path, std::string_view tag, long n) {
    fs::path p = path;
    p += "." + std::string(tag) + "-" + std::to_string(n);
    return p;
}

}  // namespace

void noteCopy(const fs::path& copy) {
    kept->untold.push_back(copy);
    ++kept->noted;
}

std::vector<fs::path> untold() {
    return kept->untold;
}

void markTold() {
    kept->untold.clear();
}

std::uint64_t version() {
    return kept->noted;
}

fs::path nextNumbered(const fs::path& path, std::string_view tag) {
    const std::vector<long> used = numbersOf(path, tag);
    // Gaps are not filled: with copies 1 and 3 there, the next is 4.
    return numbered(path, tag, used.empty() ? 1 : used.back() + 1);
}

fs::path keepText(const fs::path& path, std::string_view tag, std::string_view text) {
    for (long n : numbersOf(path, tag)) {
        const fs::path earlier = numbered(path, tag, n);
        std::error_code ec;
        // Comparing sizes first spares reading copies that cannot match.
        if (fs::file_size(earlier, ec) != text.size() || ec) continue;
        if (files::read(earlier) == std::optional<std::string>(std::string(text))) return earlier;
    }
    const fs::path copy = nextNumbered(path, tag);
    if (!files::writeAtomic(copy, text)) return {};
    noteCopy(copy);
    return copy;
}

}  // namespace canopy::keptaside
