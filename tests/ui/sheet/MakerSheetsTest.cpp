// The maker adjustment sheets of the program's own table, built offscreen over each model
// type's initial clone file: every value cell paints a value (none "*Yet*"), the cover opens
// its pages, and keys on the real grid edit the image. With MERROW_MAKER_SCREENSHOT=<dir> each
// sheet is also drawn to <dir>/<sheet>.png.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "radio/cells/CellCodes.h"
#include "radio/image/ImageWords.h"
#include "tests/ui/support/SettingSheetRig.h"
#include "tests/ui/support/ValueCellSweep.h"

namespace {

// The cover sheet and the three adjustment pages, in the order both the sweep and the screenshots
// take them.
const char* const kSheets[] = {
    "GI_Sheet_Maker_Top",
    "GI_Sheet_Maker_Squelch",
    "GI_Sheet_Maker_Pll",
    "GI_Sheet_Maker_General",
};

TEST(MakerSheetsTest, EveryValueCellShowsAnAdjustmentOfEachModelType) {
    // Each model type gets a fresh rig, so each sheet is built over that type's own initial clone
    // file.
    for (ModelType model : kAllModelTypes) {
        SCOPED_TRACE("model type " + std::to_string(model));
        testsupport::SettingSheetRig sheets(model);
        testsupport::ValueCellSweep(CL_Maker_SqlDelay_Op, CL_Maker_SetModeAccess)
            .EachCell([](const std::string&, const auto& cell, const auto& painted) {
                // Any value cell that paints no text fails, and the failure names the cell by its
                // item code, cell.first.
                EXPECT_FALSE(painted.text.empty()) << cell.first;
            })
            .Run(sheets, kSheets);
    }
}

TEST(MakerSheetsTest, ValuesOfTheInitialFile) {
    testsupport::SettingSheetRig sheets(MT_Pmr);
    sheets.Open("GI_Sheet_Maker_Pll");
    // On the MT_Pmr initial file these figures paint with four decimals and a leading space in the
    // place a minus sign takes, as the typed value further down shows.
    EXPECT_EQ(sheets.At(CL_Maker_IfFreq).text, " 21.4000");
    EXPECT_EQ(sheets.At(CL_Maker_Pll_Reference).text, " 12.8000");
    EXPECT_EQ(sheets.At(CL_Maker_Pll_Type).text, "Standard");
    sheets.Open("GI_Sheet_Maker_General");
    EXPECT_EQ(sheets.At(CL_Maker_Dtcs_Decode).text, "17");
    EXPECT_EQ(sheets.At(CL_Maker_PwrOffTimer).text, "  0.500");
    sheets.Open("GI_Sheet_Maker_Squelch");
    EXPECT_EQ(sheets.At(CL_Maker_SqlDelay_Op).text, "On");
    EXPECT_EQ(sheets.At(CL_Maker_Sql_SigDetTimer).text, "  0.020");
}

TEST(MakerSheetsTest, KeysOnTheGridEditTheImage) {
    testsupport::SettingSheetRig sheets(MT_Pmr);
    cmcEeprom& image = sheets.rig.shell.image;
    sheets.Open("GI_Sheet_Maker_General");
    // Space steps the DTCS decode choice up by one: byte 35 then reads 7 and the cell paints "18",
    // one past the initial "17".
    sheets.Press(CL_Maker_Dtcs_Decode, Qt::Key_Space);
    EXPECT_EQ(image.GetByte(35), 7);
    EXPECT_EQ(sheets.At(CL_Maker_Dtcs_Decode).text, "18");
    // Space flips the transmit polarity, bit 0x40 of byte 11, so the cell paints "Inverted".
    sheets.Press(CL_Maker_Dtcs_TxPolar, Qt::Key_Space);
    EXPECT_EQ(image.GetByte(11) & 0x40, 0x40);
    EXPECT_EQ(sheets.At(CL_Maker_Dtcs_TxPolar).text, "Inverted");

    sheets.Open("GI_Sheet_Maker_Squelch");
    // Backspace steps the noise detection timer down. Byte 25 then reads 19 and the cell paints "
    // 0.019", one thousandth per count.
    sheets.Press(CL_Maker_Sql_NoiseDetTimer, Qt::Key_Backspace);
    EXPECT_EQ(image.GetByte(25), 19);
    EXPECT_EQ(sheets.At(CL_Maker_Sql_NoiseDetTimer).text, "  0.019");
    // Besides changing the image, the edits must have reported the image as modified to the shell.
    EXPECT_GT(sheets.rig.shell.modifiedUpdates, 0);
}

// A frequency is typed into the grid's in-place editor.
TEST(MakerSheetsTest, TheFirstIfIsTypedInTheEditor) {
    testsupport::SettingSheetRig sheets(MT_Pmr);
    cmcEeprom& image = sheets.rig.shell.image;
    sheets.Open("GI_Sheet_Maker_Pll");
    // A minus key on the cell opens the in-place editor with that sign already in it, and the
    // digits are then typed after it.
    sheets.Press(CL_Maker_IfFreq, Qt::Key_Minus);
    ASSERT_TRUE(sheets.sheet->EditorShowing());
    QPlainTextEdit* editor = sheets.sheet->Editor();
    EXPECT_EQ(editor->toPlainText(), "-");
    QTest::keyClicks(editor, "45.1234");
    QTest::keyClick(editor, Qt::Key_Return);
    sheets.Repaint();
    // The value is stored as a signed big-endian 32-bit word at byte 16. Typing -45.1234 stores
    // -45100000 and paints back as "-45.1000", so digits finer than the stored step are dropped.
    EXPECT_EQ(static_cast<int32_t>(GetBE32(image.GetData() + 16)), -45100000);
    EXPECT_EQ(sheets.At(CL_Maker_IfFreq).text, "-45.1000");
}

TEST(MakerSheetsTest, TheCoverOpensItsPages) {
    testsupport::SettingSheetRig sheets(MT_Pmr);
    sheets.Open("GI_Sheet_Maker_Top");
    // Return on the cover's link cell asks the shell to open a page, and the shell's openedSheets
    // list records that request.
    sheets.Press(CallSheet, Qt::Key_Return);
    ASSERT_EQ(sheets.rig.shell.openedSheets.size(), 1u);
    EXPECT_EQ(sheets.rig.shell.openedSheets[0].spec, "GI_Sheet_Maker_Squelch");
}

TEST(MakerSheetsTest, Screenshots) {
    testsupport::SettingSheetRig sheets(MT_Pmr);
    // SaveSheets returns false when the variable is unset, and the test is then reported as
    // skipped rather than passed.
    if (!sheets.SaveSheets("MERROW_MAKER_SCREENSHOT", kSheets)) {
        GTEST_SKIP() << "MERROW_MAKER_SCREENSHOT not set";
    }
}

}  // namespace
