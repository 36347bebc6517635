/*
 * Checks how indEnviron loads its settings from a store when it is constructed, holds them in
 * public fields, and writes them back when the first instance is destroyed. Each test fills an
 * in-memory store under kKey, constructs indEnviron with a fixed mutex name, key and screen size,
 * and reads the fields. The store's commit count and stored values show what the destructor saved.
 * Defaults depend on the screen size passed in.
 */
#include "radio/host/indEnviron.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/MemorySettings.h"
#include "tests/support/ScopedEnvFolder.h"

namespace {

const char kMutex[] = "Zelk Tarnwick APP Exclusive Mutex";
const char kKey[] = "Software\\Zelk\\Tarnwick";
// Every test except the window-size table uses this screen, so the window numbers in
// ExpectDefaults are the ones derived for 1920 x 1080.
constexpr indEnviron::ScreenSize kScreen{1920, 1080};

// A runtime folder of this test's own (so parallel test processes share no lock) and
// settings in memory.
class indEnvironTest : public ::testing::Test {
protected:
    void Store(const std::string& group, const std::string& name, const std::string& value) {
        settings_.keys[kKey][group][name] = value;
    }
    // Returns an empty optional when the group or name was never written. The tests use it to see
    // what a destroyed indEnviron saved.
    std::optional<std::string> Stored(const std::string& group, const std::string& name) {
        return settings_.Get(kKey, group, name);
    }
    // A complete, valid set of stored settings, unlike the defaults in every value.
    void StoreValidSettings() {
        Store("Global", "BBT", "753951");
        Store("Global", "ComPort", "7");
        Store("Global", "ComSpeedHigh", "1");
        Store("Global", "Current Directory", "/home/tech/clones");
        Store("View Option", "FontSize Percentage", "150");
        Store("View Option", "Toolbar Visible", "0");
        Store("Window Position", "Left", "-10");
        Store("Window Position", "Top", "20");
        Store("Window Position", "Width", "1024");
        Store("Window Position", "Height", "700");
        Store("Window Position", "SplitterV", "321");
        Store("Setup", "ModelType", "2");
        Store("Recent File List", "Recent0", "/home/tech/clones/a.dat");
    }

    // These are the defaults for kScreen. 1536 x 864 is four fifths of 1920 x 1080, left 192 is
    // (1920 - 1536) / 2, and top 64 is three tenths of the 216 free lines, truncated from 64.8.
    static void ExpectDefaults(indEnviron& env) {
        EXPECT_TRUE(env.SettingsValid());
        EXPECT_EQ(env.portNumber, 1);
        EXPECT_EQ(env.highSpeed, 0);
        EXPECT_EQ(env.currentFolder, "");
        EXPECT_EQ(env.recentFiles.GetCount(), 0);
        EXPECT_EQ(env.fontSizePercentage, 100);
        EXPECT_EQ(env.toolBarVisible, 1);
        EXPECT_EQ(env.splitter, indEnviron::kSplitterFitsTree);
        EXPECT_EQ(env.modelType, 0);
        EXPECT_EQ(env.windowWidth, 1536);
        EXPECT_EQ(env.windowHeight, 864);
        EXPECT_EQ(env.windowLeft, 192);
        EXPECT_EQ(env.windowTop, 64);
    }

    testsupport::MemorySettings settings_;
    testsupport::ScopedEnvFolder runtime_{"XDG_RUNTIME_DIR", "tarnwick-environ-"};
};

// With an empty store the object is still the first instance, reports its settings valid and holds
// the defaults.
TEST_F(indEnvironTest, FirstStartWithoutSettingsGivesTheDefaults) {
    indEnviron env(kMutex, kKey, kScreen);
    EXPECT_TRUE(env.IsFirstInstance());
    ExpectDefaults(env);
}

// Four fifths of a large screen; on a small one 800 x 600 as long as that is at most 90 % of it.
TEST_F(indEnvironTest, DefaultWindowIsAShareOfTheScreen) {
    struct Case {
        indEnviron::ScreenSize screen;
        int left, top, width, height;
    };
    // The header rule traced: 1024 x 768 gives 819 x 614 (truncated from 819.2 and 614.4), left
    // 102 from 205 / 2 and top 46 from 0.3 x 154. Four fifths of 801 is under 800, so 801 x 601
    // takes the small-screen rule; 800 x 600 is over 90 % of it, so it becomes 720 x 540.
    const Case cases[] = {
        {{1920, 1080}, 192, 64, 1536, 864},
        {{3840, 2160}, 384, 129, 3072, 1728},
        {{1024, 768}, 102, 46, 819, 614},
        {{1000, 600}, 100, 18, 800, 540},  // 0.3 x 60 free lines is 18, not 17
        {{640, 480}, 32, 14, 576, 432},
        {{801, 601}, 40, 18, 720, 540},
    };
    for (const Case& c : cases) {
        settings_.keys.clear();  // the last case saved its window
        indEnviron env(kMutex, kKey, c.screen);
        EXPECT_EQ(env.windowLeft, c.left) << c.screen.width;
        EXPECT_EQ(env.windowTop, c.top) << c.screen.width;
        EXPECT_EQ(env.windowWidth, c.width) << c.screen.width;
        EXPECT_EQ(env.windowHeight, c.height) << c.screen.width;
    }
}

// Every field set in the first run comes back unchanged at the next start, and the save takes one
// commit. BBT is written although the test never sets it.
TEST_F(indEnvironTest, SettingsChangedInARunAreThereAtTheNextStart) {
    {
        indEnviron env(kMutex, kKey, kScreen);
        env.portNumber = 12;
        env.highSpeed = 1;
        env.currentFolder = "/home/tech/clones";
        env.fontSizePercentage = 250;
        env.toolBarVisible = 0;
        env.windowLeft = -4;
        env.windowTop = 30;
        env.windowWidth = 1200;
        env.windowHeight = 900;
        env.splitter = 333;
        env.modelType = 2;
        env.recentFiles.AddToTop("/home/tech/one.dat");
        env.recentFiles.AddToTop("/home/tech/two.dat");
    }
    EXPECT_EQ(settings_.commits, 1);
    EXPECT_EQ(Stored("Global", "BBT"), "753951");
    EXPECT_EQ(Stored("Global", "Current Directory"), "/home/tech/clones");
    EXPECT_EQ(Stored("Window Position", "SplitterV"), "333");

    indEnviron env(kMutex, kKey, kScreen);
    EXPECT_EQ(env.portNumber, 12);
    EXPECT_EQ(env.highSpeed, 1);
    EXPECT_EQ(env.currentFolder, "/home/tech/clones");
    EXPECT_EQ(env.fontSizePercentage, 250);
    EXPECT_EQ(env.toolBarVisible, 0);
    EXPECT_EQ(env.windowLeft, -4);
    EXPECT_EQ(env.windowTop, 30);
    EXPECT_EQ(env.windowWidth, 1200);
    EXPECT_EQ(env.windowHeight, 900);
    EXPECT_EQ(env.splitter, 333);
    EXPECT_EQ(env.modelType, 2);
    EXPECT_EQ(env.recentFiles.GetDisplayName(0, ""), "/home/tech/two.dat");
    EXPECT_EQ(env.recentFiles.GetDisplayName(1, ""), "/home/tech/one.dat");
}

// A readable value out of range changes only its own setting; the others, checked through
// currentFolder, keep their stored values. ComPort is held to 1..256 and FontSize Percentage to
// 25..1000. A Toolbar Visible of -3 loads as 1, while 0 stays 0.
TEST_F(indEnvironTest, StoredNumbersOutsideTheirRangeAreBroughtIntoIt) {
    struct Case {
        const char* group;
        const char* name;
        const char* stored;
        int indEnviron::*field;
        int loaded;
    };
    constexpr int kDefault = INT_MIN;  // the setting's default on this screen
    const Case cases[] = {
        {"Global", "ComPort", "0", &indEnviron::portNumber, 1},
        {"Global", "ComPort", "300", &indEnviron::portNumber, 256},
        {"Global", "ComPort", "-2147483648", &indEnviron::portNumber, 1},
        {"Global", "ComSpeedHigh", "-1", &indEnviron::highSpeed, 0},
        {"Global", "ComSpeedHigh", "5", &indEnviron::highSpeed, 1},
        {"View Option", "FontSize Percentage", "10", &indEnviron::fontSizePercentage, 25},
        {"View Option", "FontSize Percentage", "5000", &indEnviron::fontSizePercentage, 1000},
        {"View Option", "Toolbar Visible", "-3", &indEnviron::toolBarVisible, 1},
        {"View Option", "Toolbar Visible", "0", &indEnviron::toolBarVisible, 0},
        {"Setup", "ModelType", "9", &indEnviron::modelType, 9},  // kept in range elsewhere
        // A place or size no desktop has is that setting's default.
        {"Window Position", "Left", "-32768", &indEnviron::windowLeft, -32768},
        {"Window Position", "Left", "2147483647", &indEnviron::windowLeft, kDefault},
        {"Window Position", "Top", "-2147483648", &indEnviron::windowTop, kDefault},
        {"Window Position", "Width", "0", &indEnviron::windowWidth, kDefault},
        {"Window Position", "Width", "32768", &indEnviron::windowWidth, kDefault},
        {"Window Position", "Height", "-600", &indEnviron::windowHeight, kDefault},
        {"Window Position", "SplitterV", "2147483647", &indEnviron::splitter, kDefault},
        {"Window Position", "SplitterV", "-1", &indEnviron::splitter, kDefault},
    };
    for (const Case& c : cases) {
        // No clear is needed between cases, because StoreValidSettings rewrites every key the
        // table changes.
        StoreValidSettings();
        Store(c.group, c.name, c.stored);
        indEnviron env(kMutex, kKey, kScreen);
        const int loaded = env.*c.field;
        EXPECT_EQ(env.currentFolder, "/home/tech/clones") << "the other settings are kept";
        int expected = c.loaded;
        // For a sentinel case the expected value comes from SetDefaults on the same object, called
        // after the loaded value was read, so no screen arithmetic is repeated here.
        if (expected == kDefault) {
            env.SetDefaults();
            expected = env.*c.field;
        }
        EXPECT_EQ(loaded, expected) << c.name << " " << c.stored;
    }
}

// One missing or unreadable value discards the whole stored set: every field takes its default and
// SettingsValid still reports true. Leading blanks, a plus sign, a value too large for int, an
// exponent and trailing letters all count as unreadable, as does a BBT other than the one
// StoreValidSettings writes.
TEST_F(indEnvironTest, AMissingOrUnreadableNumberGivesTheDefaultsForEverySetting) {
    struct Case {
        const char* group;
        const char* name;
        std::optional<std::string> stored;  // none: the value is missing
    };
    const Case cases[] = {
        {"View Option", "Toolbar Visible", std::nullopt},
        {"Global", "BBT", "753950"},
        {"Global", "BBT", std::nullopt},
        {"Global", "ComPort", "COM3"},
        {"Global", "ComPort", ""},
        {"Window Position", "Width", "12x"},
        {"Window Position", "Left", " 5"},
        {"Window Position", "Top", "99999999999"},
        {"Window Position", "Height", "1e3"},
        {"Setup", "ModelType", "+1"},
    };
    for (const Case& c : cases) {
        // The previous case's object saved on destruction, so the store is cleared and an erased
        // name is then absent from only StoreValidSettings' keys.
        settings_.keys.clear();
        StoreValidSettings();
        if (c.stored) {
            Store(c.group, c.name, *c.stored);
        } else {
            settings_.keys[kKey][c.group].erase(c.name);
        }
        indEnviron env(kMutex, kKey, kScreen);
        SCOPED_TRACE(std::string(c.name) + " " + c.stored.value_or("(missing)"));
        ExpectDefaults(env);
    }
}

// Without Recent File List the other settings still load and the list is empty; without Window
// Position everything falls back. The first object saves before Window Position is erased, so the
// second start sees that saved store minus one group.
TEST_F(indEnvironTest, AMissingGroupGivesTheDefaultsExceptTheRecentFiles) {
    StoreValidSettings();
    settings_.keys[kKey].erase("Recent File List");
    {
        indEnviron env(kMutex, kKey, kScreen);
        EXPECT_EQ(env.portNumber, 7);
        EXPECT_EQ(env.recentFiles.GetDisplayName(0, ""), "");
    }
    settings_.keys[kKey].erase("Window Position");
    indEnviron env(kMutex, kKey, kScreen);
    ExpectDefaults(env);
}

TEST_F(indEnvironTest, TheTenRecentFilesKeepTheirStoredOrder) {
    StoreValidSettings();
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("/clones/file" + std::to_string(i) + ".dat");
        Store("Recent File List", "Recent" + std::to_string(i), names.back());
    }
    // A name stored twice is kept once, in its last place.
    Store("Recent File List", "Recent9", "/clones/file0.dat");
    indEnviron env(kMutex, kKey, kScreen);
    std::vector<std::string> loaded;
    for (int i = 0; i < env.recentFiles.GetCount(); ++i) {
        loaded.push_back(env.recentFiles.GetDisplayName(i, ""));
    }
    // From names this takes file1 to file8, dropping file0 at the front and file9 at the back;
    // file0 then follows, as Recent9 held it.
    std::vector<std::string> expected(names.begin() + 1, names.end() - 1);
    expected.push_back("/clones/file0.dat");
    EXPECT_EQ(loaded, expected);
}

// The last name added, file7, lands in Recent0. Recent8 and Recent9 are written as empty strings
// rather than left out.
TEST_F(indEnvironTest, SavingEightRecentFilesLeavesTheLastTwoPlacesEmpty) {
    {
        indEnviron env(kMutex, kKey, kScreen);
        for (int i = 0; i < 8; ++i) {
            env.recentFiles.AddToTop("/clones/file" + std::to_string(i) + ".dat");
        }
    }
    EXPECT_EQ(Stored("Recent File List", "Recent0"), "/clones/file7.dat");
    EXPECT_EQ(Stored("Recent File List", "Recent7"), "/clones/file0.dat");
    EXPECT_EQ(Stored("Recent File List", "Recent8"), "");
    EXPECT_EQ(Stored("Recent File List", "Recent9"), "");
}

// While the first object lives, a second loads nothing: portNumber stays 0, below the default 1,
// and SettingsValid is false. Its change is dropped with no commit. Only destroying the first
// commits, and afterwards a new object is the first instance again.
TEST_F(indEnvironTest, ASecondInstanceLoadsNothingAndLeavesTheSettingsAlone) {
    StoreValidSettings();
    // std::optional lets reset end the first object's life at a chosen point, which runs its
    // destructor and save there.
    std::optional<indEnviron> first(std::in_place, kMutex, kKey, kScreen);
    {
        indEnviron second(kMutex, kKey, kScreen);
        EXPECT_FALSE(second.IsFirstInstance());
        EXPECT_FALSE(second.SettingsValid());
        EXPECT_EQ(second.portNumber, 0);
        second.portNumber = 99;
    }
    EXPECT_EQ(settings_.commits, 0);
    EXPECT_EQ(Stored("Global", "ComPort"), "7");

    first->portNumber = 3;
    first.reset();
    EXPECT_EQ(settings_.commits, 1);
    EXPECT_EQ(Stored("Global", "ComPort"), "3");
    EXPECT_TRUE(indEnviron(kMutex, kKey, kScreen).IsFirstInstance());
}

// With commits failing, the value set in the run never reaches the store, and the stored 7
// remains.
TEST_F(indEnvironTest, AStoreThatCannotBeWrittenKeepsWhatItHeld) {
    StoreValidSettings();
    settings_.failCommits = true;
    {
        indEnviron env(kMutex, kKey, kScreen);
        env.portNumber = 42;
    }
    EXPECT_EQ(Stored("Global", "ComPort"), "7");
}

}  // namespace
