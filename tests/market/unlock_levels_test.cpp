// Every catalogue's unlock level against the level tables of the shipped content: an item is
// on sale from the level at which the game lets it be used, not a level before or after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "growroom/SeedTypes.h"
#include "market/SeedCard.h"
#include "market_fixture.h"
#include "platform/json.h"
#include "progression/LevelManager.h"

using namespace markettest;

namespace {

// The component types of the content files that carry a field named like "...UnlockLevel".
void collectUnlockLevelTypes(const Json& j, std::set<std::string>& types) {
    if (j.is_array()) {
        for (const auto& e : j) collectUnlockLevelTypes(e, types);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = it.key();
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (key.find("unlocklevel") != std::string::npos)
            types.insert(j.contains("type") ? j["type"].get<std::string>() : "(no type)");
        collectUnlockLevelTypes(*it, types);
    }
}

TEST_F(MarketScene, EveryItemIsOnSaleFromTheLevelThatUnlocksIt) {
    // The seed cards are the one catalogue with an unlock level; a new one must be held here.
    std::set<std::string> types;
    for (const auto& f : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(CANOPY_SOURCE_DIR) / "content")) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        const Json doc = Json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << f.path();
        collectUnlockLevelTypes(doc, types);
    }
    EXPECT_EQ(types, std::set<std::string>{"SeadsID"});

    build(100, 1);
    auto* levels = engine->findObjectOfType<LevelManager>(true);
    auto* gm = engine->findObjectOfType<GameController>(true);
    auto* panel = engine->findObjectOfType<SeedTypes>(true);
    ASSERT_TRUE(levels && gm && panel);
    const auto& table = levels->unlockseadsOnThisLevel;
    ASSERT_FALSE(table.empty());
    const int strains = static_cast<int>(gm->BMItems1.size());
    ASSERT_EQ(static_cast<int>(panel->seedSprites.size()), strains);
    // Strain s can be sown from the first level whose seed panel holds more than s cards.
    auto sownFrom = [&](int s) {
        for (int level = 0; level < static_cast<int>(table.size()) + strains; ++level)
            if (LevelManager::quotaAt(table, level) > s) return level;
        return -1;
    };

    std::set<int> onSale;
    for (SeedCard* card : engine->findObjectsOfType<SeedCard>(true)) {
        const int s = card->SeadID;
        SCOPED_TRACE("seed card " + std::to_string(s));
        ASSERT_GE(s, 0);
        ASSERT_LT(s, strains);
        EXPECT_TRUE(onSale.insert(s).second) << "two cards sell strain " << s;
        EXPECT_EQ(card->myUnlockLevel, sownFrom(s));
    }
    EXPECT_EQ(static_cast<int>(onSale.size()), strains);

    // Each level-up pop-up names strain L as the one level L brings: it must be the one that
    // becomes sowable (and so goes on sale) at L, and nothing else may.
    for (int s = 0; s < strains; ++s) EXPECT_EQ(sownFrom(s), s) << "strain " << s;
}

}  // namespace
