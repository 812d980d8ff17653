/*
 * Decides whether a web or store address may be opened and hands accepted ones to a replaceable
 * handler. openLink checks the address first, then whether a handler is set, and only then calls
 * it, so the handler receives nothing that isOpenableLink turned down.
 */
#include "ui/LinkOpener.h"

#include "platform/log.h"

namespace canopy::ui {

namespace {
LinkHandler& handler() {
    static LinkHandler h;
    return h;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool isOpenableLink(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (!startsWith(url, scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        const std::size_t hostEnd = rest.find_first_of("/?#");
        const std::string_view host = rest.substr(0, hostEnd);
        return !host.empty() && host.find('@') == std::string_view::npos;
    }
    // The scheme is nine characters long, so something must follow it.
    return startsWith(url, "market://") && url.size() > 9;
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

}  // namespace canopy::ui
