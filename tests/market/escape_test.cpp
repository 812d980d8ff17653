// Esc on the desktop over the shipped HUD: the topmost panel closes through its own button, and
// with none open the pause panel comes up, whose settings and quit reach the front end.
#include "market_fixture.h"
#include "platform/device.h"
#include "platform/ui/button.h"
#include "ui/PanelStack.h"

namespace markettest {
namespace {

TEST_F(MarketScene, EscClosesTheTopmostPanelThenPauses) {
    build(0);
    openMarket();
    ASSERT_TRUE(press("Canvas/StorePanel/Window/ToShop"));  // the upgrade shop over the market
    ASSERT_TRUE(shown("Canvas/ShopPanel"));
    EXPECT_EQ(ui::handleEscape(*engine), ui::EscapeResult::ClosedPanel);
    EXPECT_FALSE(shown("Canvas/ShopPanel"));
    EXPECT_TRUE(shown("Canvas/StorePanel"));  // handed back, as its close button does
    EXPECT_EQ(ui::handleEscape(*engine), ui::EscapeResult::ClosedPanel);
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/PauseBtn"));

    EXPECT_EQ(ui::handleEscape(*engine), ui::EscapeResult::OpenedPause);
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    EXPECT_EQ(engine->clock().timeScale(), 0);
    EXPECT_EQ(ui::handleEscape(*engine), ui::EscapeResult::ClosedPanel);  // Resume
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_EQ(engine->clock().timeScale(), 1);
}

TEST_F(MarketScene, ThePausePanelsSettingsAndQuitReachTheFrontEnd) {
    build(0);
    int opened = 0;
    setSettingsScreen([&] { ++opened; });
    ASSERT_EQ(ui::handleEscape(*engine), ui::EscapeResult::OpenedPause);
    ASSERT_TRUE(press("Canvas/PausePanel/Window/Settings"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(quitRequested());
    ASSERT_TRUE(press("Canvas/PausePanel/Window/Quit"));
    EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace markettest
