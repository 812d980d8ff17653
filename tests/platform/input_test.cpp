// Buttons as the front ends report them and the game reads them frame by frame.
#include "platform/input.h"

#include <gtest/gtest.h>

using namespace canopy;

namespace {

// A key pressed and released between two frames (a quick tap) still reads as one press: held
// for the frame it happened in, released on the next.
TEST(Input, APressReleasedWithinAFrameCountsOnce) {
    InputState in;
    in.setButton("Interact", true);
    in.setButton("Interact", false);
    EXPECT_TRUE(in.button("Interact"));
    EXPECT_TRUE(in.buttonDown("Interact"));
    EXPECT_TRUE(in.buttonUp("Interact"));
    in.endFrame();
    EXPECT_FALSE(in.button("Interact"));
    EXPECT_FALSE(in.buttonDown("Interact"));

    // A held key stays held across frames, and its release reads on the frame it comes.
    in.setButton("Interact", true);
    in.endFrame();
    EXPECT_TRUE(in.button("Interact"));
    EXPECT_FALSE(in.buttonDown("Interact"));
    in.setButton("Interact", false);
    EXPECT_FALSE(in.button("Interact"));
    EXPECT_TRUE(in.buttonUp("Interact"));
}

}  // namespace
