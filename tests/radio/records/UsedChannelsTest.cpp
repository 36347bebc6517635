/*
 * Tests the counting of used channels, per bank and over a range of positions. It uses the
 * BankImage fixture, whose Sizes sets bank sizes and whose Use marks a channel.
 */
#include "radio/records/UsedChannels.h"

#include <gtest/gtest.h>

#include "tests/radio/support/BankImage.h"

namespace {

using UsedChannelsTest = radiotest::BankImage;

TEST_F(UsedChannelsTest, CountsUsedChannelsOfEachBank) {
    // Bank 0 holds channels 0 to 2, of which 0 and 2 are used. Bank 1 holds channels 3 and 4, of
    // which 4 is used. That makes 3 in all, and bank 16 counts 0.
    Sizes({3, 2});
    Use(0);
    Use(2);
    Use(4);
    Use(5);  // beyond the banks
    EXPECT_EQ(CountUsedInBank(image, MT_Pmr, 0), 2);
    EXPECT_EQ(CountUsedInBank(image, MT_Lmr, 1), 1);
    EXPECT_EQ(CountUsedInBanks(image, MT_VaskPmr), 3);
    EXPECT_EQ(CountUsedInBank(image, MT_Pmr, 16), 0);

    // A table that runs past the last channel counts only channels that exist.
    Sizes({250, 100});
    // Bank 1 would start at channel 250, so only channels 250 to 255 are checked, and none of them
    // is used.
    EXPECT_EQ(CountUsedInBank(image, MT_Pmr, 1), 0);
}

TEST_F(UsedChannelsTest, UsedChannelsAreCountedOverPositionsWhateverTheBanks) {
    Use(0);
    Use(5);
    Use(7);
    Use(255);
    struct Case {
        int first;
        int last;
        int count;
    } cases[] = {{0, 255, 4}, {4, 7, 2}, {5, 5, 1}, {5, 4, -1}, {-1, 3, -1}, {250, 256, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountUsedChannelsIn(image, MT_Pmr, c.first, c.last), c.count) << c.first;
    }
    EXPECT_EQ(CountUsedChannels(image, MT_VaskPmr), 4);
}

}  // namespace
