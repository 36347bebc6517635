/*
 * Checks how SheetStyle::Apply reads one "Name=value" item into its fields. Each item goes to a
 * fresh style, Apply must accept it, and a predicate then checks the fields it set. The cases show
 * that a name matches by its start (FixedRowsX still sets fixedRows), that NoPrint matches only
 * whole, that a value is matched case-sensitively (MultiSelect=line leaves MS_None), and that
 * numbers beyond 32 bits are refused.
 */
#include "radio/sheet/SheetStyle.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SheetStyleTest, ItemsSetTheirFieldsByPrefixAndNoPrintOnlyWhole) {
    struct Case {
        const char* item;
        std::function<bool(const SheetStyle&)> holds;
    };
    const Case cases[] = {
        {"FixedCols=9", [](const SheetStyle& s) { return s.fixedCols == 9; }},
        {"FixedRowsX=2", [](const SheetStyle& s) { return s.fixedRows == 2; }},
        {"FixedCols", [](const SheetStyle& s) { return s.fixedCols == 0; }},
        {"PrintFontRatio=50", [](const SheetStyle& s) { return s.printFontRatio == 50; }},
        {"PrintFixedCols=1",
         [](const SheetStyle& s) { return s.printFixedCols == 1 && s.fixedCols == 0; }},
        {"MultiSelect=Line", [](const SheetStyle& s) { return s.multiSelect == MS_Line; }},
        {"MultiSelect=Cell", [](const SheetStyle& s) { return s.multiSelect == MS_Cell; }},
        {"MultiSelect=line", [](const SheetStyle& s) { return s.multiSelect == MS_None; }},
        {"NoPrint", [](const SheetStyle& s) { return s.noPrint; }},
        {"NoPrintNow", [](const SheetStyle& s) { return !s.noPrint; }},
        {"TitleString=Channels", [](const SheetStyle& s) { return s.title == "Channels"; }},
        {"TitleString=", [](const SheetStyle& s) { return !s.title; }},
        {"TitleColor=clRed", [](const SheetStyle& s) { return s.titleColour == 0x0000FFu; }},
        {"TitleFont=,Liberation Sans,,-20,,,",
         [](const SheetStyle& s) { return s.titleFont && s.titleFont->height == -20; }},
    };
    // A fresh style per case keeps one item's fields out of the next check, and the item is
    // streamed into each failure message to name the case.
    for (const Case& c : cases) {
        SheetStyle style;
        EXPECT_TRUE(style.Apply(c.item)) << c.item;
        EXPECT_TRUE(c.holds(style)) << c.item;
    }
}

// The sheet refuses a style whose number does not fit.
TEST(SheetStyleTest, AnOverflowingNumberIsRefused) {
    // 99999999999 is above 2147483647, -2147483649 is one below the int32 minimum, and 4294967296
    // is 2^32, so none of them fits.
    for (const char* item :
         {"FixedCols=99999999999", "FixedRows=-2147483649", "PrintFontRatio=4294967296"}) {
        SheetStyle style;
        EXPECT_FALSE(style.Apply(item)) << item;
    }
    // The int32 maximum itself is accepted and stored exactly.
    SheetStyle style;
    EXPECT_TRUE(style.Apply("FixedCols=2147483647"));
    EXPECT_EQ(style.fixedCols, 2147483647);
}

}  // namespace
