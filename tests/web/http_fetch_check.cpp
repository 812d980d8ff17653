// The browser build's HTTP (src/platform/web/http_fetch.cpp) against a real server: built only for
// the web, run under node by tests/web/http-fetch.js, which serves the replies and gives node an
// XMLHttpRequest. Prints one line per failed expectation; exits 0 when all held.
#include <emscripten/emscripten.h>

#include <any>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/main_thread.h"

namespace {

using namespace canopy;

struct Case {
    std::string name;
    std::shared_ptr<HttpRequest> request;
    std::optional<HttpResult> result;
    std::function<void(const Case&)> check;  // runs once the result is in (or all are due)
};

std::string base;
std::vector<std::unique_ptr<Case>> cases;
int failures = 0;
int ticks = 0;
Case* dropped = nullptr;

void expect(bool ok, const Case& c, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAIL %s: %s\n", c.name.c_str(), what.c_str());
}

void expectError(const Case& c, const char* error, int status, bool refused) {
    if (!c.result) return expect(false, c, "no reply");
    const HttpResult& r = *c.result;
    expect(!r.ok, c, "reported ok");
    expect(r.error == error, c, "error \"" + r.error + "\", wanted \"" + error + "\"");
    expect(r.status == status, c, "status " + std::to_string(r.status));
    expect(r.refused == refused, c, refused ? "not refused" : "refused");
}

Case& start(std::string name, const std::string& url, HttpGetOptions options,
            std::function<void(const Case&)> check) {
    auto c = std::make_unique<Case>();
    Case* raw = c.get();
    raw->name = std::move(name);
    raw->check = std::move(check);
    raw->request = httpGetAsync(url, options, [raw](const HttpResult& r) { raw->result = r; });
    cases.push_back(std::move(c));
    return *raw;
}

bool allIn() {
    for (const auto& c : cases)
        if (!c->result && !c->request->isAbandoned()) return false;
    return true;
}

void finish() {
    for (const auto& c : cases) c->check(*c);
    expect(httpWorkersRunning() == 0, *cases.front(), "transfers still in flight");
    std::printf("%zu requests, %d failed expectations\n", cases.size(), failures);
    emscripten_force_exit(failures == 0 ? 0 : 1);
}

void tick(void*) {
    mainThread().drain();
    ++ticks;
    if (ticks == 20) dropped->request->abandon();
    // Past the abandoned request's reply, then the server's word on its connection.
    if (ticks == 100) {
        start("abandoned transfer closed", base + "/abandoned-closed", HttpGetOptions{},
              [](const Case& c) {
                  expect(c.result && c.result->body == "closed", c,
                         "the server still sent its reply: " +
                             (c.result ? c.result->body : std::string("no answer")));
              });
    }
    // 10 s at most, far beyond the slowest case.
    if ((ticks > 100 && allIn()) || ticks > 1000) return finish();
    emscripten_async_call(tick, nullptr, 10);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: http_fetch_check BASE_URL UNREACHABLE_URL\n");
        return 2;
    }
    base = argv[1];
    const std::string unreachable = argv[2];
    HttpGetOptions plain{5.0, 1000, false, {}};

    // Bytes as sent, NULs and high bytes included, with their type.
    start("bytes", base + "/bytes", plain, [](const Case& c) {
        if (!c.result) return expect(false, c, "no reply");
        expect(c.result->ok, c, "not ok: " + c.result->error);
        expect(c.result->status == 200, c, "status " + std::to_string(c.result->status));
        expect(c.result->body == std::string("a\0b\xff\x80z", 6), c, "body differs");
        expect(c.result->contentType == "application/octet-stream", c,
               "content type \"" + c.result->contentType + "\"");
    });
    // An error status keeps its body.
    start("missing", base + "/missing", plain, [](const Case& c) {
        expectError(c, "HTTP status 404", 404, false);
        if (c.result) expect(c.result->body == "nope", c, "body \"" + c.result->body + "\"");
    });
    start("over the cap", base + "/big", plain,
          [](const Case& c) { expectError(c, "Reply larger than 1000 bytes", 200, true); });
    // Refused on its announced length, long before the body or the timeout could end.
    start("announced over the cap", base + "/huge", HttpGetOptions{3.0, 1000, false, {}},
          [](const Case& c) { expectError(c, "Reply larger than 1000 bytes", 200, true); });
    // The cap itself is allowed.
    start("at the cap", base + "/cap", plain, [](const Case& c) {
        if (!c.result) return expect(false, c, "no reply");
        expect(c.result->ok && c.result->body.size() == 1000, c, "not the 1000 bytes");
    });
    start("timeout", base + "/slow", HttpGetOptions{0.3, 1000, false, {}},
          [](const Case& c) { expectError(c, "Request timeout", 0, false); });
    // Timed out after its 200 header: a failure, not a short success.
    start("timeout in the body", base + "/stalled", HttpGetOptions{0.3, 1000, false, {}},
          [](const Case& c) { expectError(c, "Request timeout", 0, false); });
    start("unreachable", unreachable, plain,
          [](const Case& c) { expectError(c, "Cannot connect to destination host", 0, false); });
    start("not http", "ftp://127.0.0.1/x", plain,
          [](const Case& c) { expectError(c, "Invalid URL", 0, true); });
    start("http under httpsOnly", base + "/bytes", HttpGetOptions{5.0, 1000, true, {}},
          [](const Case& c) { expectError(c, "Invalid URL", 0, true); });
    // The page's thread prepares a successful reply; a throw there is a failure, not a crash.
    HttpGetOptions sized = plain;
    sized.prepare = [](const HttpResult& r) { return std::any(r.body.size()); };
    start("prepared", base + "/bytes", sized, [](const Case& c) {
        if (!c.result) return expect(false, c, "no reply");
        expect(c.result->ok && c.result->prepared.has_value() &&
                   std::any_cast<std::size_t>(c.result->prepared) == 6,
               c, "prepared value missing");
    });
    HttpGetOptions throwing = plain;
    throwing.prepare = [](const HttpResult&) -> std::any { throw std::runtime_error("bad image"); };
    start("prepare throws", base + "/bytes", throwing,
          [](const Case& c) { expectError(c, "Cannot prepare the reply: bad image", 200, false); });
    // Abandoned in flight (tick() abandons it once the server has it): its call-back never runs,
    // and its transfer is closed. The server replies after 0.5 s unless the connection went
    // first; the check waits past that and then asks the server which it was.
    dropped = &start("abandoned", base + "/abandoned", plain, [](const Case& c) {
        expect(!c.result, c, "the call-back ran");
        expect(c.request->isAbandoned() && c.request->isDone(), c, "not abandoned");
    });
    // The blocking form cannot block the page.
    const HttpResult blocking = httpGet(base + "/bytes", plain);
    if (blocking.ok || !blocking.refused) {
        ++failures;
        std::printf("FAIL blocking: %s\n", blocking.error.c_str());
    }

    emscripten_async_call(tick, nullptr, 10);
    return 0;
}
