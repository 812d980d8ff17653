/*
 * Parses the document as a stream of events that fill one entry at a time. readCrossPromotion
 * hands the text to nlohmann's SAX parser, which calls a Reader that follows the depth (1 inside
 * the outer array, 2 inside an element). key picks the target member, the next value fills or
 * spoils it, and close keeps or skips the finished entry. A callback returning false stops the
 * parse, either as a refusal or because the cap was reached, and readCrossPromotion tells the two
 * apart.
 */
#include "ads/CrossPromotionDocument.h"

#include <exception>

#include "platform/json.h"

namespace canopy {

namespace {

// A SAX reader: nlohmann's event parser keeps its own stack, so a hostile nesting costs no
// recursion, and refusing happens at the first event past a limit.
class Reader {
  public:
    using Int = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;
    using String = Json::string_t;
    using Binary = Json::binary_t;

    Reader(CrossPromotionDocument& out, const CrossPromotionLimits& limits)
        : out_(out), limits_(limits) {}

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(Int) { return scalar(); }
    bool number_unsigned(Unsigned) { return scalar(); }
    bool number_float(Float, const String&) { return scalar(); }
    bool binary(Binary&) { return scalar(); }
    bool string(String& text) {
        // member_ is set only between a wanted key and its value, so texts under unknown keys or
        // deeper down are not taken. The move has to come before scalar, which clears member_.
        if (depth_ == 2 && member_) *member_ = std::move(text);
        return scalar(true);
    }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(String& name) {
        if (depth_ != 2) return true;
        member_ = nullptr;
        memberIndex_ = -1;
        static const char* const names[] = {"id", "name", "image_url", "value", "desc"};
        std::string* fields[] = {&entry_.id, &entry_.name, &entry_.image_url, &entry_.value,
                                 &entry_.desc};
        for (int i = 0; i < 5; ++i) {
            if (name == names[i]) {
                member_ = fields[i];
                memberIndex_ = i;
            }
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const std::exception&) {
        fail("malformed JSON near byte " + std::to_string(position));
        return false;
    }

    bool stoppedAtCap() const { return stoppedAtCap_; }

  private:
    // A value that is not a container, at the current depth.
    bool scalar(bool isText = false) {
        if (depth_ == 0) return fail("the document is not an array");
        if (depth_ == 1) {
            ++out_.skipped;  // an element that is no object
        } else if (depth_ == 2 && memberIndex_ >= 0) {
            // memberIndex_ doubles as the bit number: id sets 1, name 2, image_url 4, value 8 and
            // desc 16.
            if (isText)
                present_ |= 1u << memberIndex_;
            else
                badMember_ = true;
        }
        member_ = nullptr;
        memberIndex_ = -1;
        return true;
    }

    bool open(bool object) {
        if (depth_ == 0 && object) return fail("the document is not an array");
        if (depth_ == 1) {
            if (object) {
                entry_ = {};
                present_ = 0;
                badMember_ = false;
            } else {
                ++out_.skipped;
            }
        } else if (depth_ == 2 && memberIndex_ >= 0) {
            badMember_ = true;  // a member that holds an object or array
        }
        member_ = nullptr;
        memberIndex_ = -1;
        ++depth_;
        // Depth is counted after entering, so with maxDepth 16 the outer array is 1 and a
        // seventeenth nested level is refused.
        if (depth_ > limits_.maxDepth) return fail("the document nests too deep");
        // Decided at depth 2 and kept while deeper containers open, so that close knows whether an
        // object or an inner array ended.
        entryIsObject_ = depth_ == 2 ? object : entryIsObject_;
        return true;
    }

    bool close() {
        --depth_;
        if (depth_ == 1 && entryIsObject_) {
            entryIsObject_ = false;
            // 0x1f is 1+2+4+8+16, all five texts seen. badMember_ still rejects an entry whose key
            // came twice, once as a text and once as a number.
            if (badMember_ || present_ != 0x1f) {
                ++out_.skipped;
                return true;
            }
            // Tested only when another complete entry turns up: with a limit of 64, exactly 64
            // entries do not count as capped, the 65th does.
            if (out_.entries.size() == limits_.maxEntries) {
                out_.capped = true;
                stoppedAtCap_ = true;
                return false;
            }
            out_.entries.push_back(std::move(entry_));
        }
        return true;
    }

    bool fail(std::string why) {
        if (out_.error.empty()) out_.error = std::move(why);
        return false;
    }

    CrossPromotionDocument& out_;
    const CrossPromotionLimits& limits_;
    int depth_ = 0;
    AdDateFromServer entry_;
    std::string* member_ = nullptr;
    int memberIndex_ = -1;
    unsigned present_ = 0;
    bool badMember_ = false;
    bool entryIsObject_ = false;
    bool stoppedAtCap_ = false;
};

}  // namespace

CrossPromotionDocument readCrossPromotion(std::string_view text,
                                          const CrossPromotionLimits& limits) {
    CrossPromotionDocument out;
    Reader reader(out, limits);
    bool finished = false;
    try {
        finished = Json::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        out.error = std::string("unreadable document: ") + e.what();
    }
    // Stopping at the cap makes sax_parse return false, yet the entries kept so far are a valid
    // result.
    out.ok = finished || reader.stoppedAtCap();
    if (!out.ok) {
        out.entries.clear();
        if (out.error.empty()) out.error = "unreadable document";
    }
    return out;
}

}  // namespace canopy
