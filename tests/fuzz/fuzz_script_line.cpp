// Lines of a driver script: every line splits into words, or into an error, and the rest of a
// line from any word is taken without reading past it.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/script_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    std::string_view input = fuzz::bytes(data, size);
    int number = 0;
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string text(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        const sim::ParsedLine parsed = sim::parseScriptLine(text, ++number);
        if (!parsed.line) continue;
        const sim::ScriptLine& line = *parsed.line;
        if (line.words.size() != line.starts.size() || line.words.empty()) std::abort();
        for (std::size_t i = 0; i <= line.words.size(); ++i) (void)line.restFrom(i);
    }
    return 0;
}
