/*
 * Checks typeset against a table of texts: runs of spaces shrink to one, and spaces at line ends
 * or just inside brackets go, while the single spaces around the colon in "Market Rate : $4" stay.
 */
#include "gl/rich_text.h"

#include <gtest/gtest.h>

using canopy::desktop::typeset;

TEST(Typeset, SetsNumberTextsTightWithoutChangingTheirWords) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c :
         {Case{"$ 6  per gram", "$ 6 per gram"}, Case{"[9% ]", "[9%]"}, Case{"[-15% ]", "[-15%]"},
          Case{" 19", "19"}, Case{" :20", ":20"}, Case{" 2 Gram ", "2 Gram"},
          Case{"( 3 left )", "(3 left)"}, Case{"one  \n  two", "one\ntwo"}, Case{"", ""},
          Case{"   ", ""}, Case{"Market Rate : $4 per gram", "Market Rate : $4 per gram"}})
        EXPECT_EQ(typeset(c.text), c.shown) << '"' << c.text << '"';
}
