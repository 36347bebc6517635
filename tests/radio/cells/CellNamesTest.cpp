/*
 * Checks the two name tables for cell layouts. Item codes and category codes each map one-to-one
 * onto names and back. Item codes fall into runs whose names share a prefix, and a set of codes
 * keep fixed names. Codes just outside the item range give an empty name, and empty names map to
 * the none codes. A name missing from its own table raises a fatal error, and the recording boxes
 * capture its text.
 */
#include "radio/cells/CellNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "radio/cells/CellItemGroups.h"
#include "radio/cells/CellNameTables.h"
#include "tests/support/RecordingBoxes.h"

namespace {

// Walks every code from 0 to kCellItemCount - 1. A name used twice would make the reverse lookup
// ambiguous, so each insert into seen must succeed and ItemNameToCode must give the same code
// back.
TEST(CellNames, EveryItemCodeHasOneNameThatMapsBack) {
    std::set<std::string> seen;
    for (int32_t code = 0; code < kCellItemCount; ++code) {
        const std::string name = CellItemCodeToName(code);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_TRUE(seen.insert(name).second) << name << " named twice";
        EXPECT_EQ(ItemNameToCode(name), code) << name;
    }
    // Both codes just outside the range, -1 and kCellItemCount, give an empty string rather than a
    // fatal error.
    EXPECT_EQ(CellItemCodeToName(-1), "");
    EXPECT_EQ(CellItemCodeToName(kCellItemCount), "");
}

// The runs of item codes: every name of a run carries its prefix, and the run starts and ends
// with the names the memory map gives those codes.
TEST(CellNames, EachRunHoldsItsNames) {
    // One row per run: the inclusive code range, the prefix every name in it must start with, and
    // the exact names at its first and last code.
    struct Run {
        ItemCodeRange codes;
        const char* prefix;
        const char* firstName;
        const char* lastName;
    };
    const Run runs[] = {
        {kNullItems, "CL_Null", "CL_Null", "CL_Null"},
        {kListCellItems, "Flex", "Flex0", "FlexScrmPort"},
        {kMenuCommandItems, "CL_Menu_", "CL_Menu_File_New", "CL_Menu_Clone_Info"},
        {kModelCommandItems, "CL_Model_", "CL_Model_Lmr", "CL_Model_VaskPmr"},
        {kHelpItems, "CL_Help_", "CL_Help_About", "CL_Help_Contents"},
        {kDebugMenuItems, "CL_Menu_Debug_", "CL_Menu_Debug_Compare", "CL_Menu_Debug_EeWindow"},
        {kSheetCallItems, "CallSheet", "CallSheet", "CallSheet"},
        {kCheckItems, "CL_Check_", "CL_Check_Mch", "CL_Check_Msk_Config"},
        {kCloneInfoItems, "CL_CloneInfo_", "CL_CloneInfo_Model", "CL_CloneInfo_CheckSum"},
        {kImageDebugItems, "CL_EeDebugWin_", "CL_EeDebugWin_Adr", "CL_EeDebugWin_F"},
        {kPopupMenuItems, "CL_PMenu_", "CL_PMenu_NoItem", "CL_PMenu_Help"},
        {kBankOverviewItems, "CL_Bank_", "CL_Bank_SelBankFree", "CL_Bank_UsedLeft"},
        {kBankItems, "CL_Mch_", "CL_Mch_BankText", "CL_Mch_UsedCHs"},
        {kBitSetEditorItems, "CL_FBits", "CL_FBits", "CL_FBits"},
        {kSheetDecorationItems, "CL_Misc_", "CL_Misc_ChNo_0Base", "CL_Misc_QuarterPillar"},
        {kMemoryChannelItems, "CL_Mch_", "CL_Mch_No", "CL_Mch_Msk_RxCNo"},
        {kMskItems, "CL_Msk_", "CL_Msk_AdrRange_Individual", "CL_Msk_Cfg_Etc_PttEnableAtConnect"},
        {kKeyDisplayItems, "CL_KDisp_", "CL_KDisp_Key_Conv_RightUp", "CL_KDisp_PrioA_ClearDown"},
        {kSetModeItems, "CL_SetM_", "CL_SetM_Backlight", "CL_SetM_BATVDisp"},
        {kUserSetModeItems, "CL_USetM_", "CL_USetM_Backlight", "CL_USetM_BATVDisp"},
        {kCommonItems, "CL_Comm_", "CL_Comm_UserPassword", "CL_Comm_Wide"},
        {kExpansionItems, "CL_Exp_", "CL_Exp_UserCtcss", "CL_Exp_PttSw"},
        {kUserCharacterItems, "CL_CEdit", "CL_CEdit", "CL_CEdit"},
        {kDtmfItems, "CL_Dtmf_", "CL_Dtmf_ChNo", "CL_Dtmf_MarkTimer"},
        {kToneItems, "CL_CTone_", "CL_CTone_RX", "CL_CTone_TX"},
        {kScanItems, "CL_Scan", "CL_ScanList_ScanMode", "CL_ScanComm_AutoChCall_PmrOnly"},
        {kTwoToneItems, "CL_2T", "CL_2T_RxFreq_1st", "CL_2T_2nd_Period"},
        {kFiveToneItems, "CL_", "CL_5TRx_RxCode", "CL_5TTx_PTTCallIna"},
        {kUserToneItems, "CL_UTone_", "CL_UTone_Encode", "CL_UTone_Length"},
        {kMakerAdjustmentItems, "CL_Maker_", "CL_Maker_SqlDelay_Op", "CL_Maker_mRSSISL"},
        {kMdcModelCommandItems, "CL_Model_Mdc", "CL_Model_MdcLmr", "CL_Model_MdcPmr"},
        {kChannelMdcSystemItems, "CL_Mch_Mdc_System", "CL_Mch_Mdc_System", "CL_Mch_Mdc_System"},
        {kMdcItems, "CL_Mdc_", "CL_Mdc_System_List_Text", "CL_Mdc_System_List_Revive"},
    };
    // The table must list as many runs as kItemRuns, so a run added to the groups without a row
    // here fails this count before any name is checked.
    ASSERT_EQ(std::size(runs), kItemRuns.size());
    for (const Run& run : runs) {
        EXPECT_EQ(CellItemCodeToName(run.codes.first), run.firstName);
        EXPECT_EQ(CellItemCodeToName(run.codes.last), run.lastName);
        // Both ends of the range are inclusive, hence <=. Single-code runs such as kNullItems pass
        // through the loop once.
        for (int32_t code = run.codes.first; code <= run.codes.last; ++code) {
            EXPECT_THAT(CellItemCodeToName(code), testing::StartsWith(run.prefix)) << code;
        }
    }
}

// Codes inside the groups that other parts of the program name directly.
TEST(CellNames, NamedCodesInsideTheGroups) {
    // Each pair pins a code to its name. Adding or removing a name earlier in the table shifts the
    // later codes and fails here.
    const std::pair<int32_t, const char*> named[] = {
        {72, "CL_PMenu_Edit"},
        {79, "CL_PMenu_Insert"},
        {95, "CL_Mch_Atr"},
        {97, "CL_Mch_FreqR"},
        {117, "CL_Mch_Moni"},
        {142, "CL_Msk_AdrRange_Killer"},
        {143, "CL_Msk_IdGroup_Adr"},
        {200, "CL_Msk_Cfg_Status_FixBaseId"},
        {207, "CL_Msk_Cfg_Gps_FixBaseId"},
        {240, "CL_KDisp_Key_SmTr_P3"},
        {419, "CL_Select_TX_Code"},
        {437, "CL_5TTx_DispDigit0"},
        {444, "CL_UTone_Dec_Low"},
        {445, "CL_UTone_Dec_High"},
        {472, "CL_Maker_RollStart_RX"},
        {657, "CL_Mdc_Alias2_Strip"},
        {672, "CL_Mdc_Alias5_Text"},
    };
    for (const auto& [code, name] : named) {
        EXPECT_EQ(CellItemCodeToName(code), name);
    }
}

TEST(CellNames, CategoriesInCodeOrder) {
    // Looks up each entry of kCellCategoryNames and expects its own index back, so the array order
    // is the category code order.
    for (int32_t code = 0; code < kCellCategoryCount; ++code) {
        EXPECT_EQ(CategoryNameToCode(kCellCategoryNames[static_cast<size_t>(code)]), code);
    }
    // Three spot checks pin names to codes apart from the array: CT_Null is 0, CT_PopupMenu is 1
    // and CT_MDC_Alias is 21.
    EXPECT_EQ(CategoryNameToCode("CT_Null"), 0);
    EXPECT_EQ(CategoryNameToCode("CT_PopupMenu"), 1);
    EXPECT_EQ(CategoryNameToCode("CT_MDC_Alias"), 21);
}

TEST(CellNames, EmptyNamesMeanNone) {
    // An empty name is not an error. It maps to kCategoryNone or kItemNone, which is how a binding
    // such as %CT_Scan. leaves out its item.
    EXPECT_EQ(CategoryNameToCode(""), kCategoryNone);
    EXPECT_EQ(ItemNameToCode(""), kItemNone);
}

TEST(CellNames, UnknownNamesAreFatal) {
    // While it lives, the recording boxes collect each fatal message in order, so the count and
    // the texts can be checked after the throws.
    testsupport::RecordingBoxes boxes;
    EXPECT_THROW(CategoryNameToCode("CT_Nope"), platform::FatalError);
    // Lookup is case-sensitive: the lower-case form of CL_Null is unknown.
    EXPECT_THROW(ItemNameToCode("cl_null"), platform::FatalError);
    // Both sets share one hash; a name of the other set is still unknown.
    EXPECT_THROW(ItemNameToCode("CT_Mch"), platform::FatalError);
    // The reverse case: an item name looked up as a category.
    EXPECT_THROW(CategoryNameToCode("CL_Mch_No"), platform::FatalError);
    // Four failed lookups record exactly four messages, one each.
    ASSERT_EQ(boxes.fatals.size(), 4u);
    // Each message is a first line naming the table, a newline, then the rejected name in single
    // quotes. The category and cell messages differ only in that first line.
    EXPECT_EQ(boxes.fatals[0], "Cannot use the specified category.\n'CT_Nope'");
    EXPECT_EQ(boxes.fatals[1], "Cannot use the specified cell.\n'cl_null'");
}

}  // namespace
