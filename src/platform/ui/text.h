/*
 * Holds a label's string and styling as plain data and does no drawing or measuring of its own.
 */
#pragma once
// A text label. Shown while the component is enabled and its object active.
#include <string>

#include "platform/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace canopy {

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool richText = true;

    // Takes the string by value and moves it in, so a temporary is not copied.
    void SetText(std::string t) { text = std::move(t); }

    // The strings are keys separate from the member names, so renaming a member should leave its
    // key alone. The color and raycastTarget members are inherited from Graphic.
    static void describe(Fields<Text>& f) {
        f.field("text", &Text::text)
            .field("color", &Text::color)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("bestFit", &Text::bestFit)
            .field("resizeTextMinSize", &Text::resizeTextMinSize)
            .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
            .field("richText", &Text::richText)
            .field("raycastTarget", &Text::raycastTarget)
            .op("SetText", &Text::SetText);
    }
};

}  // namespace canopy
