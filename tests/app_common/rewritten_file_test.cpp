// The autoplayer's small files rewritten many times a session: in place while playing, whole and
// synced at the end; whatever was written last reads back as itself.
#include "autoplay/rewritten_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/json.h"
#include "unique_folder.h"

using namespace canopy;

namespace {

// One RewrittenFile goes through the steps in order, so each text meets what the step before left
// on disk. Reordering the steps changes which transitions are tested.
TEST(RewrittenFile, EachTextReadsBackWhateverWasWrittenBeforeAndHowever) {
    const auto folder = uniqueTestFolder("rewritten-");
    const auto path = folder / "autoplay-referee.json";
    // With its wrapper the long text has 5009 characters, which takes it over a page of 4096
    // bytes.
    const std::string page(5000, 'x');
    const std::string longText = "{\"kv\":\"" + page + "\"}";
    autoplay::RewrittenFile file(path);
    struct Step {
        const char* what;
        bool commit;
        std::string text;
    } steps[] = {
        {"a first text makes the file", false, "{\"kv\":{\"TotalCoins\":120.0}}"},
        {"a shorter one is padded in place", false, "{\"kv\":{}}"},
        {"a longer one", false, "{\"kv\":{\"TotalCoins\":120.0,\"TotalGold\":3.0}}"},
        {"the end replaces it whole", true, "{\"endedBy\":\"home\"}"},
        {"after the end, the new file", false, "{\"endedBy\":\"playing\",\"kv\":{}}"},
        {"longer than a page, by a rename", false, longText},
        {"short again after the long one", false, "{}"},
    };
    for (const auto& step : steps) {
        if (step.commit)
            file.commit(step.text);
        else
            file.rewrite(step.text);
        const std::string read = files::read(path).value_or("<missing>");
        ASSERT_GE(read.size(), step.text.size()) << step.what;
        EXPECT_EQ(read.substr(0, step.text.size()), step.text) << step.what;
        // Only spaces may follow the text. The second step writes 9 characters where 27 stood; if
        // the other 18 were left as they were, the old tail would make the JSON unreadable.
        EXPECT_EQ(read.find_first_not_of(' ', step.text.size()), std::string::npos) << step.what;
        EXPECT_TRUE(parseJson(read)) << step.what;
        // A commit replaces the file, so here the match is exact and padding is not accepted.
        if (step.commit) {
            EXPECT_EQ(read, step.text) << step.what;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
