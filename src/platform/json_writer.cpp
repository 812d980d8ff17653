/*
 * Appends JSON tokens to one string, with separate deciding before each value whether a comma is
 * due. The flags in first_ follow the nesting, so begin and end calls must pair up, and inside an
 * object each value needs a key call before it.
 */
#include "platform/json_writer.h"

#include <charconv>

#include "platform/json.h"

namespace canopy {

void JsonWriter::separate() {
    // The key has already written any comma and cleared the container's flag, so its value adds
    // neither.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Going through value gives the name its comma and escaping; afterKey_ is set afterwards, or
    // the name itself would use it up.
    value(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(long long v) {
    separate();
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out_.append(buf, end);
    return *this;
}

JsonWriter& JsonWriter::value(bool v) {
    separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view v) {
    separate();
    // Escaped as the document writer escapes (invalid UTF-8 replaced, as dumpCompact does).
    out_ += dumpCompact(Json(std::string(v)));
    return *this;
}

JsonWriter& JsonWriter::real(float v) {
    separate();
    out_ += dumpCompact(Json(jsonReal(v)));
    return *this;
}

}  // namespace canopy
