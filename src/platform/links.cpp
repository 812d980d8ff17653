/*
 * Passes an address to the installed handler only after checking its characters and its scheme.
 * openLink() first asks isOpenableLink(), then needs a handler from setLinkHandler(); either
 * refusal logs a warning and returns false, and otherwise the handler's own answer is returned.
 */
#include "platform/links.h"

#include "platform/engine_local.h"
#include "platform/log.h"

namespace canopy::links {

namespace {
LinkHandler& handler() {
    static EngineLocal<LinkHandler> h;
    return h;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool isClean(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

bool isWebLink(std::string_view url, std::string_view scheme) {
    if (!startsWith(url, scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.find('@') == std::string_view::npos;
}

bool isStoreLink(std::string_view url) {
    for (std::string_view scheme : {"market://", "appstream://"})
        if (startsWith(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}
}  // namespace

bool isOpenableLink(std::string_view url) {
    return isClean(url) &&
           (isWebLink(url, "https://") || isWebLink(url, "http://") || isStoreLink(url));
}

bool isHttpsOrStoreLink(std::string_view url) {
    return isClean(url) && (isWebLink(url, "https://") || isStoreLink(url));
}

bool openLink(std::string_view url) {
    if (!isOpenableLink(url)) {
        log::warning(log::line("link not opened (not an http(s) or store address): \"", url, "\""));
        return false;
    }
    if (!handler()) {
        log::warning(log::line("link not opened (this device cannot open links): ", url));
        return false;
    }
    return handler()(std::string(url));
}

void setLinkHandler(LinkHandler h) {
    handler() = std::move(h);
}

}  // namespace canopy::links
