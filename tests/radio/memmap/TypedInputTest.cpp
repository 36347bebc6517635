/*
 * Checks the helpers that turn typed text into values: character filtering, rounded integer
 * reading, real number reading and the Off prefix test.
 */
#include "radio/memmap/TypedInput.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedInput, OnlyDigitsAndTheAllowedCharactersStay) {
    std::string text = "a1.2-b3:";
    FilterTextChars(text, ".:");
    EXPECT_EQ(text, "1.23:");
    EXPECT_EQ(FilteredText("x-9y", ""), "9");
}

// Blanks and letters are dropped, so "1 2" is 12 and "12a.5" is 12.5, rounded to 13. Reading stops
// at a second point, and only nine characters count, so "1234567891" gives 123456789.
TEST(TypedInput, RoundedNumbersReadNineCharactersHalfAwayFromZero) {
    struct Case {
        const char* typed;
        int value;
    } cases[] = {{"2.5", 3},
                 {"-2.5", -3},
                 {"2.49", 2},
                 {"1 2", 12},
                 {"", 0},
                 {"-", 0},
                 {"1234567891", 123456789},
                 {"12a.5", 13},
                 {"1.2.3", 1},
                 {".5", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRoundedInt(c.typed), c.value) << c.typed;
    }
}

// Read as atof reads: leading blanks, then one sign, then the number; the rest is ignored.
TEST(TypedInput, RealNumbersTakeBlanksAndOneSignFirst) {
    struct Case {
        const char* typed;
        double value;
    } cases[] = {{"+72", 72}, {" \t+71.9", 71.9}, {"-2.5x", -2.5}, {"  -3", -3}, {"+-5", 0},
                 {"++5", 0},  {"--5", 0},         {"+", 0},        {"- 5", 0},   {"", 0},
                 {"Off", 0},  {"1e999", 0},       {"+.5", 0.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ReadReal(c.typed), c.value) << c.typed;
    }
}

// Only the first two letters are compared, in any case and without skipping blanks, so " of" fails
// while "oF" passes.
TEST(TypedInput, OffIsTwoLettersInAnyCase) {
    EXPECT_TRUE(BeginsWithOff("Off"));
    EXPECT_TRUE(BeginsWithOff("oF"));
    EXPECT_FALSE(BeginsWithOff("o"));
    EXPECT_FALSE(BeginsWithOff(" of"));
}

}  // namespace
