#pragma once
// Writes compact JSON straight into a string, for records saved often: no document is built.
// The text is the same, byte for byte, as dumpCompact of the document the records would make
// (reals go through jsonReal, numbers are printed by the same routine).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace canopy {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(long long v);
    JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(bool v);
    JsonWriter& value(std::string_view v);
    // A float as records write it (its short decimal; non-finite is logged and written as 0).
    JsonWriter& real(float v);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

  private:
    void separate();
    std::string out_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace canopy
