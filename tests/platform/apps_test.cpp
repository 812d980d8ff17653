// Package identifiers, the installed-app query through XDG desktop entries, store links and the
// link checks.
#include "platform/apps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/links.h"

using namespace canopy;

namespace {

// An accepted id has at least two parts joined by single dots, each starting with a letter and
// going on with ASCII letters, digits or underscores. The refused ones include slashes, spaces and
// query characters, since an id ends up in file names and links.
TEST(Apps, PackageIdentifiersHaveOneForm) {
    for (const char* id : {"com.example.game", "a.b", "Org.Example_2.Game_x", "a.b.c.d.e"})
        EXPECT_TRUE(apps::isPackageId(id)) << id;
    for (const char* id :
         {"", "TotalGold", "com", "com.", ".com.example", "com..example", "1com.example",
          "_com.example", "com.example/../x", "com.exa mple", "com.example-game",
          "com.example&id=x", "com.example?x", "com.é.x", "com.example\n", "../prefs.db"})
        EXPECT_FALSE(apps::isPackageId(id)) << id;
}

TEST(Apps, InstalledMeansADesktopEntryInAnXdgApplicationFolder) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "canopy_apps_installed";
    // Entries left by an earlier run would make the absent app look installed.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "home/applications");
    std::filesystem::create_directories(root / "sys1/applications");
    std::filesystem::create_directories(root / "sys2/applications/org.example.folder.desktop");
    std::ofstream(root / "home/applications/org.example.mine.desktop") << "[Desktop Entry]\n";
    std::ofstream(root / "sys2/applications/org.example.system.desktop") << "[Desktop Entry]\n";
    std::ofstream(root / "sys2/applications/org.example.other") << "[Desktop Entry]\n";
    setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
    // The double colon puts an empty element between the two folders. The search has to get past
    // it, because org.example.system exists only in the last one.
    setenv("XDG_DATA_DIRS", ((root / "sys1").string() + "::" + (root / "sys2").string()).c_str(),
           1);
    EXPECT_TRUE(apps::isInstalled("org.example.mine"));
    EXPECT_TRUE(apps::isInstalled("org.example.system"));
    EXPECT_FALSE(apps::isInstalled("org.example.other"));   // no ".desktop"
    EXPECT_FALSE(apps::isInstalled("org.example.folder"));  // a folder, not an entry
    EXPECT_FALSE(apps::isInstalled("org.example.absent"));
    // Not an identifier: never looked up, so it cannot reach another path.
    std::ofstream(root / "home/x.desktop") << "[Desktop Entry]\n";
    // Seen from home/applications this name leads to the file just written, so a plain lookup
    // would find it. Only the check of the identifier can make the answer false.
    EXPECT_FALSE(apps::isInstalled("../x"));
    // The environment belongs to the whole process, so later tests would otherwise search a folder
    // that no longer exists.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    std::filesystem::remove_all(root);
}

TEST(Apps, StorePageLinksEncodeTheIdAndAreHttpsOrStoreLinks) {
    struct Case {
        const char* id;
        const char* linkTemplate;
        const char* link;  // empty: refused
    };
    // Each {id} in a template is replaced, as the row with two of them shows. The result must then
    // be an https or store link, so http and javascript templates are refused, and a bad id is
    // refused even with a good template.
    const Case cases[] = {
        {"com.example.game", "", "appstream://com.example.game"},
        {"com.example.game", "https://store.example.org/app/{id}",
         "https://store.example.org/app/com.example.game"},
        {"com.example.game", "https://s.example/details?id={id}&ref={id}",
         "https://s.example/details?id=com.example.game&ref=com.example.game"},
        {"com.example.game", "market://details?id={id}", "market://details?id=com.example.game"},
        {"com.example.game", "http://store.example.org/{id}", ""},
        {"com.example.game", "javascript:alert('{id}')", ""},
        {"com.example.game", "https://{id}", "https://com.example.game"},
        {"com.example&x=1", "https://s.example/?id={id}", ""},
        {"TotalGold", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.linkTemplate);
        EXPECT_EQ(apps::storePageLink(c.id, c.linkTemplate), c.link);
    }
    // Letters and the marks ~ . _ - stay as they are, and the rest is encoded byte by byte. The é
    // is two bytes in UTF-8 and so becomes %C3%A9.
    EXPECT_EQ(apps::urlEncode("a b&c=d/é~._-"), "a%20b%26c%3Dd%2F%C3%A9~._-");

    std::vector<std::string> opened;
    // Takes the place of the real opener, so the test records the links and starts no browser.
    links::setLinkHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(apps::openStorePage("com.example.game", ""));
    EXPECT_FALSE(apps::openStorePage("com.example.game", "ftp://x/{id}"));
    // One entry proves that the ftp link was turned down before it reached the handler.
    EXPECT_EQ(opened, (std::vector<std::string>{"appstream://com.example.game"}));
}

// Compares two checks, where isOpenableLink is the wider one: it also lets plain http through.
TEST(Links, HttpsOrStoreLinksOnlyForOutsideAddresses) {
    for (const char* url : {"https://example.org", "https://example.org/a?b=c",
                            "market://details?id=a.b", "appstream://a.b"}) {
        EXPECT_TRUE(links::isHttpsOrStoreLink(url)) << url;
        EXPECT_TRUE(links::isOpenableLink(url)) << url;
    }
    // Besides other schemes, this refuses a store scheme with nothing after it, a user name before
    // the host, spaces, backslashes and a scheme in capitals.
    for (const char* url : {"http://example.org", "appstream://", "market://", "file:///etc/passwd",
                            "https://user@evil.example/", "https://example.org/a b", "intent://x",
                            "HTTPS://example.org", "https://example.org\\@evil"})
        EXPECT_FALSE(links::isHttpsOrStoreLink(url)) << url;
    EXPECT_TRUE(links::isOpenableLink("http://example.org"));
}

}  // namespace
