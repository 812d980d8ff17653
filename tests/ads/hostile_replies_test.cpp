// Hostile cross-promotion replies: each is refused or kept harmless, nothing is written outside
// the cache folder and no game key changes.
#include "core/StoredKeys.h"
#include "promo_fixture.h"

using namespace canopy;
using canopy::test::PromoServer;

namespace {

namespace fs = std::filesystem;

// A PNG signature and header chunk claiming a size, and nothing after it. The chunk's CRC is left
// zero: the header has to be refused before any decoder looks further.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // Writes a number as four bytes, highest first, as PNG stores them: 30000 is 0x7530 and
    // becomes 00 00 75 30.
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The explicit length 5 is needed because the literal contains zero bytes, at which a plain
    // conversion would stop.
    std::string chunk = "IHDR" + be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // The chunk length 13 counts width, height and the five bytes after them (4 + 4 + 5), not the
    // name IHDR. The whole result is 8 + 4 + 17 + 4 = 33 bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + chunk + be(0);
}

std::string entry(const std::string& id, const std::string& imageUrl) {
    return R"({"id":")" + id + R"(","name":"N","image_url":")" + imageUrl +
           R"(","value":"1","desc":"D"})";
}

class HostileRepliesTest : public test::PromoTest {
  protected:
    void SetUp() override {
        PromoTest::SetUp();
        // These values and the pot file below are markers: expectGameUntouched compares against
        // exactly them, so the two places have to change together.
        kvStore().setInt(keys::TotalGold, 7);
        kvStore().setInt(keys::TotalCoins, 120);
        kvStore().setInt(keys::tuotorialComplete, 1);
        fs::create_directories(dataFolder());
        ASSERT_TRUE(files::writeAtomic(dataFolder() / "PotNumber0", "{\"pots\":[]}"));
    }

    // Every stored key but the rotation and the namespaced show counts, as they were.
    void expectGameUntouched() {
        EXPECT_EQ(kvStore().getInt(keys::TotalGold), 7);
        EXPECT_EQ(kvStore().getInt(keys::TotalCoins), 120);
        EXPECT_EQ(kvStore().getInt(keys::tuotorialComplete), 1);
        // The checks above catch a changed value; this loop catches an added key. Any key that is
        // neither the promotion's own nor one of the three set in SetUp fails the test.
        for (const auto& e : kvStore().all()) {
            // rfind with position 0 can match at the very start only, so it works as a "starts
            // with" test.
            const bool promo = e.key == keys::houseAdCounter ||
                               e.key.rfind(std::string(keys::HouseAdShownPrefix), 0) == 0;
            const bool game = e.key == keys::TotalGold || e.key == keys::TotalCoins ||
                              e.key == keys::tuotorialComplete;
            EXPECT_TRUE(promo || game) << "unexpected key " << e.key;
        }
        EXPECT_EQ(test::readFile(dataFolder() / "PotNumber0"), "{\"pots\":[]}");
        for (const auto& f : filesIn(dataFolder()))
            EXPECT_TRUE(f == "PotNumber0" || f.rfind("prefs.db", 0) == 0) << f;
        // A cached banner has to be "cache/promo/" (12 characters), a 64-character name and
        // ".png", 80 in all. A file named after the address, such as cache/promo/half.png with 20
        // characters, would fail. The length is compared before substr, so size() - 4 cannot wrap
        // round on a short name.
        for (const auto& f : filesIn(folder.path())) {
            const bool allowed = f.rfind("data/", 0) == 0 || f.rfind("xdg/", 0) == 0 ||
                                 (f.rfind("cache/promo/", 0) == 0 && f.size() == 12 + 64 + 4 &&
                                  f.substr(f.size() - 4) == ".png");
            EXPECT_TRUE(allowed) << f;
        }
    }
};

TEST_F(HostileRepliesTest, BannersThatAreRefusedOrHarmless) {
    const std::string png = test::readFile(test::sampleDir() / "banner_skygarden.png");
    struct Case {
        std::string name;
        std::string path;  // on the test server
        PromoServer::Reply reply;
        bool shows;  // a harmless address still gives an ad
        std::string logged;
    };
    PromoServer::Reply pngReply;
    pngReply.body = png;
    PromoServer::Reply huge;
    // 50 << 20 is 52428800 bytes, 25 times the limit of 2097152 named in the expected log line.
    huge.streamedBytes = 50u << 20;
    PromoServer::Reply wide;
    wide.body = pngHeader(30000, 30000);
    PromoServer::Reply truncated;
    // Half of a real picture keeps its PNG signature, so it gets past the format check and fails
    // in decoding, with a different message from the HTML page.
    truncated.body = png.substr(0, png.size() / 2);
    PromoServer::Reply html;
    html.body = "<html><body>not a picture</body></html>";
    // The header claims a PNG while the body is HTML, so the refusal has to come from the bytes
    // and not from the declared type.
    html.contentType = "image/png";
    PromoServer::Reply never;
    never.hang = true;
    const std::vector<Case> cases = {
        // Names taken from the address name no file: the banner is cached under its hash.
        {"save file name", "/img/PotNumber0", pngReply, true, ""},
        {"path out of the folder", "/img/../prefs.db", pngReply, true, ""},
        {"50 MB", "/img/huge.png", huge, false, "Reply larger than 2097152 bytes"},
        {"30000 x 30000", "/img/wide.png", wide, false, "30000 x 30000 pixels"},
        {"truncated PNG", "/img/half.png", truncated, false, "image not decodable"},
        {"not an image", "/img/page.png", html, false, "not a PNG or JPEG image"},
        {"never answers", "/img/never.png", never, false, "Error to Download Image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.put(c.path, c.reply);
        server.putDocument("[" + entry("com.example.hostile", server.url(c.path)) + "]");
        settle = !c.reply.hang;
        HouseAdServerData& ads = place(server.documentUrl());
        // Waits for the document first, so that the banner checks below do not pass merely because
        // no entry has arrived yet.
        ASSERT_TRUE(runUntil([&] { return !ads.adData.empty(); }));
        // Long enough for a hanging request's polls and the direct download after them.
        if (c.shows)
            ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
        else
            run(c.reply.hang ? 14 : 2);
        EXPECT_EQ(ads.isLoaded, c.shows);
        if (!c.logged.empty()) {
            EXPECT_TRUE(logs.contains(c.logged));
        }
        if (!c.shows) {
            // A refused banner is not fetched again: its entry has left the rotation. A banner
            // that never came is still being waited for, so showing retries.
            EXPECT_EQ(WebRequests::wasRefused(server.url(c.path)), !c.reply.hang);
            EXPECT_EQ(ads.ShowHouseAd(), c.reply.hang);
            run(5);
            // Counted after ShowHouseAd and five more seconds, so a refused banner that was asked
            // for again would show up as a second request.
            if (!c.reply.hang) {
                EXPECT_EQ(server.requests(c.path), 1);
            }
            // Holds for the hanging banner too: there ShowHouseAd returned true, yet no panel
            // opens without a picture.
            EXPECT_FALSE(ads.panel->activeSelf());
        } else {
            EXPECT_TRUE(ads.ShowHouseAd());
        }
        expectGameUntouched();
        // Each case calls place again, so the component and its canvas are removed and a frame is
        // run first. WebRequests is used through static calls and does not go away with the
        // component, hence its separate reset.
        engine->destroy(ads.gameObject());
        engine->destroy(*engine->find("Canvas"));
        engine->tick(0.05f);
        WebRequests::reset();
    }
}

TEST_F(HostileRepliesTest, EntriesThatCouldReachGameKeysOrOtherSchemesAreSkipped) {
    const std::string good = server.url("/img/banner_skygarden.png");
    // Six entries, one usable. The first three fail on their id, the first two of them being names
    // of real game keys; the next two have valid ids but addresses that are not web addresses.
    server.putDocument("[" + entry("TotalGold", good) + "," + entry("tuotorialComplete", good) +
                       "," + entry("com.example.a&id=x", good) + "," +
                       entry("com.example.file", "file:///etc/passwd") + "," +
                       entry("com.example.ftp", "ftp://127.0.0.1/x.png") + "," +
                       entry("com.example.skygarden", good) + "]");
    HouseAdServerData& ads = place(server.documentUrl());
    ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
    // Three ids are not package identifiers: skipped with a line each.
    EXPECT_EQ(logs.containing("is not a package identifier").size(), 3u);
    // Six entries less the three bad ids. The file and ftp entries are still counted here, because
    // their addresses are refused when the banner is fetched, not when the document is read.
    ASSERT_EQ(ads.adData.size(), 3u);
    EXPECT_EQ(ads.ad.id, "com.example.skygarden");
    EXPECT_TRUE(WebRequests::wasRefused("file:///etc/passwd"));
    EXPECT_TRUE(WebRequests::wasRefused("ftp://127.0.0.1/x.png"));
    // With two of the three entries unable to load, the rotation has to come back to the same ad
    // each time. The wait is repeated because closing the ad moves on to the next load.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(runUntil([&] { return ads.isLoaded; }));
        ASSERT_TRUE(ads.ShowHouseAd());
        ads.DisableAd(1);
    }
    EXPECT_EQ(kvStore().getInt(HouseAdServerData::showCountKey("com.example.skygarden")), 3);
    expectGameUntouched();
}

TEST_F(HostileRepliesTest, PlainHttpIsRefusedUnlessConfigured) {
    HouseAdServerData& ads = place(server.documentUrl());
    // Has to be set before the first frames run, since the document is requested during them. The
    // count of 0 below shows that the address is refused before anything is sent.
    ads.allowPlainHttp = false;
    run(8);
    EXPECT_TRUE(logs.contains("ERROR: Only https addresses are fetched"));
    EXPECT_EQ(server.requests("/AndroidCrossPromotion.json"), 0);
    EXPECT_TRUE(ads.adData.empty());
    EXPECT_FALSE(ads.ShowHouseAd());
    expectGameUntouched();
}

TEST_F(HostileRepliesTest, DocumentsThatAreRefusedWhole) {
    struct Case {
        std::string name;
        PromoServer::Reply reply;
        std::string logged;
    };
    std::string many = "[";
    // Each entry takes more than 90 bytes, so the document exceeds 9 MB and is refused for its
    // size before the reader's cap on entries can matter.
    for (int i = 0; i < 100000; ++i)
        many +=
            (i ? "," : "") + entry("com.example.g" + std::to_string(i), "https://x.example/a.png");
    many += "]";
    PromoServer::Reply manyReply;
    manyReply.body = many;
    PromoServer::Reply deep;
    // At 200000 bytes this one is small enough to be downloaded whole, so it is the reader that
    // refuses it, for its depth.
    deep.body = std::string(100000, '[') + std::string(100000, ']');
    PromoServer::Reply notJson;
    notJson.body = "<html>offline portal</html>";
    PromoServer::Reply object;
    object.body = R"({"id":"com.example.a"})";
    PromoServer::Reply broken;
    broken.status = 500;
    PromoServer::Reply never;
    never.hang = true;
    const std::vector<Case> cases = {
        {"100 000 entries", manyReply, "ERROR: Reply larger than"},
        {"nested 100 000 deep", deep, "nests too deep"},
        {"not JSON", notJson, "malformed JSON"},
        {"an object", object, "the document is not an array"},
        {"server error", broken, "ERROR: HTTP status 500"},
        {"never answers", never, "ERROR: Request timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoServer::Reply reply = c.reply;
        // Every reply is labelled as JSON, the HTML page included, so the label cannot be what
        // gets a document refused.
        reply.contentType = "application/json";
        server.put("/AndroidCrossPromotion.json", reply);
        settle = !c.reply.hang;
        HouseAdServerData& ads = place(server.documentUrl());
        // The six expected messages all differ, so a line logged by an earlier case cannot end
        // this wait too soon.
        ASSERT_TRUE(runUntil([&] { return logs.contains(c.logged); }, 10));
        EXPECT_TRUE(ads.adData.empty());
        EXPECT_FALSE(ads.ShowHouseAd());
        EXPECT_EQ(server.imageRequests(), 0);
        expectGameUntouched();
        engine->destroy(ads.gameObject());
        engine->destroy(*engine->find("Canvas"));
        engine->tick(0.05f);
    }
}

}  // namespace
