#pragma once
// One line of a driver script, split into words. A word in double quotes may hold spaces
// ("Canvas/Shop Button"); \" and \\ stand for a quote and a backslash inside it.
#include <optional>
#include <string>
#include <vector>

namespace canopy::sim {

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    // Where each word starts in `text`, for commands whose last argument is the rest of the line.
    std::vector<std::size_t> starts;
    std::string text;

    // The text from word `index` to the end of the line; one quoted word is unquoted.
    std::string restFrom(std::size_t index) const;
};

// Empty lines and comment lines ("#" as the first non-blank character) give nothing; an
// unterminated quote gives an error text.
struct ParsedLine {
    std::optional<ScriptLine> line;
    std::string error;
};
ParsedLine parseScriptLine(const std::string& text, int number);

}  // namespace canopy::sim
