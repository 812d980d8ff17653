/*
 * Cuts a script line into words and notes where they start, so that a command can later take the
 * rest of the line as it was typed, inner spaces included.
 */
#include "game/script_line.h"

namespace canopy::sim {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ParsedLine parseScriptLine(const std::string& text, int number) {
    ParsedLine out;
    ScriptLine line;
    line.number = number;
    line.text = text;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i >= text.size()) break;
        if (line.words.empty() && text[i] == '#') break;
        line.starts.push_back(i);
        std::string word;
        // The closing quote ends the word even without a blank after it: "a"b gives the two words
        // a and b.
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\'))
                    c = text[i++];
                word += c;
            }
            if (!closed) {
                out.error = "unterminated quote";
                return out;
            }
        } else {
            while (i < text.size() && !blank(text[i])) word += text[i++];
        }
        line.words.push_back(std::move(word));
    }
    if (!line.words.empty()) out.line = std::move(line);
    return out;
}

std::string ScriptLine::restFrom(std::size_t index) const {
    if (index >= words.size()) return {};
    // If "Hi there" is the last word, its quotes are dropped; when more words follow the index,
    // the raw text is returned, quotes and backslashes kept.
    if (index + 1 == words.size() && text[starts[index]] == '"') return words[index];
    std::string rest = text.substr(starts[index]);
    while (!rest.empty() && blank(rest.back())) rest.pop_back();
    return rest;
}

}  // namespace canopy::sim
