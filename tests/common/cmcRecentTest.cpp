#include "common/cmcRecent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder "Radio" with a.tov and A.tov, a folder "radio" beside it, and links to both a.tov and
// the folder "Radio": names that differ by case are different files.
class cmcRecentTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/merrow-recent-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::create_directory(dir / "Radio");
        fs::create_directory(dir / "radio");
        std::ofstream(dir / "Radio/a.tov") << "a";
        std::ofstream(dir / "Radio/A.tov") << "A";
        fs::create_symlink(dir / "Radio/a.tov", dir / "link.tov");
        fs::create_symlink(dir / "Radio", dir / "Shortcut");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(cmcRecentTest, NamesAreOneEntryOnlyWhenTheyNameOneFile) {
    cmcRecent recent(10);
    recent.AddToTop(At("Radio/a.tov"));
    recent.AddToTop(At("Radio/A.tov"));
    ASSERT_EQ(recent.GetCount(), 2);
    // The link is a.tov under another name: it takes a.tov's place, at the top.
    recent.AddToTop(At("link.tov"));
    ASSERT_EQ(recent.GetCount(), 2);
    EXPECT_EQ(recent.GetDisplayName(0, ""), At("link.tov"));
    EXPECT_EQ(recent.GetDisplayName(1, ""), At("Radio/A.tov"));
    // Files that are gone are told apart by their names, case and all.
    recent.AddToTop("/gone/b.tov");
    recent.AddToTop("/gone/B.tov");
    recent.RemoveName("/GONE/b.tov");
    EXPECT_EQ(recent.GetCount(), 4);
    recent.RemoveName("/gone/b.tov");
    EXPECT_EQ(recent.GetCount(), 3);
}

TEST(cmcRecent, EleventhNameDropsTheOldest) {
    cmcRecent recent(10);
    for (int i = 0; i < 11; ++i) {
        recent.AddToTop("/f" + std::to_string(i));
    }
    ASSERT_EQ(recent.GetCount(), 10);
    EXPECT_EQ(recent.GetDisplayName(0, ""), "/f10");
    EXPECT_EQ(recent.GetDisplayName(9, ""), "/f1");
}

TEST(cmcRecent, AddToEndKeepsStoredOrder) {
    cmcRecent recent(3);
    recent.AddToEnd("/a");
    recent.AddToEnd("/b");
    recent.AddToEnd("/a");
    EXPECT_EQ(recent.GetDisplayName(0, ""), "/b");
    EXPECT_EQ(recent.GetDisplayName(1, ""), "/a");
    recent.RemoveName("/b");
    EXPECT_EQ(recent.GetCount(), 1);
}

TEST_F(cmcRecentTest, DisplayNameIsShortInTheFolderThatHoldsTheFile) {
    cmcRecent recent(10);
    recent.AddToTop("/gone/Clones/b.tov");
    recent.AddToTop(At("Radio/a.tov"));
    struct Case {
        int entry;
        std::string folder;
        std::string shown;
    } cases[] = {
        {0, At("Radio"), "a.tov"},           {0, At("Radio/"), "a.tov"},
        {0, At("Shortcut"), "a.tov"},  // a link to the folder is the folder
        {0, At("radio"), At("Radio/a.tov")}, {0, "", At("Radio/a.tov")},
        {1, "/gone/Clones/", "b.tov"},       {1, "/gone/clones", "/gone/Clones/b.tov"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recent.GetDisplayName(c.entry, c.folder), c.shown) << c.folder;
    }
    EXPECT_EQ(recent.GetDisplayName(2, At("Radio")), "");
    EXPECT_EQ(recent.GetDisplayName(-1, ""), "");
}

}  // namespace
