#pragma once

#include <array>
#include <cstddef>

#include "radio/cells/CellCodes.h"
#include "radio/cells/CellNameTables.h"

// The item codes by group: each group named once, by its first and last item, so the numbers
// stand only in CellCodes.def. The end of the codes, which also means "no item", is
// kCellItemCount (kItemNone, CellNameTables.h).

// A run of item codes, both ends included.
struct ItemCodeRange {
    int first;
    int last;
    constexpr bool Holds(int code) const { return code >= first && code <= last; }
};

// The runs of CellCodes.def, in code order.
inline constexpr ItemCodeRange kNullItems{CL_Null, CL_Null};
inline constexpr ItemCodeRange kListCellItems{Flex0, FlexScrmPort};
inline constexpr ItemCodeRange kMenuCommandItems{CL_Menu_File_New, CL_Menu_Clone_Info};
inline constexpr ItemCodeRange kModelCommandItems{CL_Model_Lmr, CL_Model_VaskPmr};
inline constexpr ItemCodeRange kHelpItems{CL_Help_About, CL_Help_Contents};
inline constexpr ItemCodeRange kDebugMenuItems{CL_Menu_Debug_Compare, CL_Menu_Debug_EeWindow};
inline constexpr ItemCodeRange kSheetCallItems{CallSheet, CallSheet};
inline constexpr ItemCodeRange kCheckItems{CL_Check_Mch, CL_Check_Msk_Config};
inline constexpr ItemCodeRange kCloneInfoItems{CL_CloneInfo_Model, CL_CloneInfo_CheckSum};
inline constexpr ItemCodeRange kImageDebugItems{CL_EeDebugWin_Adr, CL_EeDebugWin_F};
inline constexpr ItemCodeRange kPopupMenuItems{CL_PMenu_NoItem, CL_PMenu_Help};
inline constexpr ItemCodeRange kBankOverviewItems{CL_Bank_SelBankFree, CL_Bank_UsedLeft};
inline constexpr ItemCodeRange kBankItems{CL_Mch_BankText, CL_Mch_UsedCHs};
inline constexpr ItemCodeRange kBitSetEditorItems{CL_FBits, CL_FBits};
inline constexpr ItemCodeRange kSheetDecorationItems{CL_Misc_ChNo_0Base, CL_Misc_QuarterPillar};
inline constexpr ItemCodeRange kMemoryChannelItems{CL_Mch_No, CL_Mch_Msk_RxCNo};
inline constexpr ItemCodeRange kMskItems{CL_Msk_AdrRange_Individual,
                                         CL_Msk_Cfg_Etc_PttEnableAtConnect};
inline constexpr ItemCodeRange kKeyDisplayItems{CL_KDisp_Key_Conv_RightUp,
                                                CL_KDisp_PrioA_ClearDown};
inline constexpr ItemCodeRange kSetModeItems{CL_SetM_Backlight, CL_SetM_BATVDisp};
inline constexpr ItemCodeRange kUserSetModeItems{CL_USetM_Backlight, CL_USetM_BATVDisp};
inline constexpr ItemCodeRange kCommonItems{CL_Comm_UserPassword, CL_Comm_Wide};
inline constexpr ItemCodeRange kExpansionItems{CL_Exp_UserCtcss, CL_Exp_PttSw};
inline constexpr ItemCodeRange kUserCharacterItems{CL_CEdit, CL_CEdit};
inline constexpr ItemCodeRange kDtmfItems{CL_Dtmf_ChNo, CL_Dtmf_MarkTimer};
inline constexpr ItemCodeRange kToneItems{CL_CTone_RX, CL_CTone_TX};
inline constexpr ItemCodeRange kScanItems{CL_ScanList_ScanMode, CL_ScanComm_AutoChCall_PmrOnly};
inline constexpr ItemCodeRange kTwoToneItems{CL_2T_RxFreq_1st, CL_2T_2nd_Period};
inline constexpr ItemCodeRange kFiveToneItems{CL_5TRx_RxCode, CL_5TTx_PTTCallIna};
inline constexpr ItemCodeRange kUserToneItems{CL_UTone_Encode, CL_UTone_Length};
inline constexpr ItemCodeRange kMakerAdjustmentItems{CL_Maker_SqlDelay_Op, CL_Maker_mRSSISL};
inline constexpr ItemCodeRange kMdcModelCommandItems{CL_Model_MdcLmr, CL_Model_MdcPmr};
inline constexpr ItemCodeRange kChannelMdcSystemItems{CL_Mch_Mdc_System, CL_Mch_Mdc_System};
inline constexpr ItemCodeRange kMdcItems{CL_Mdc_System_List_Text, CL_Mdc_System_List_Revive};

inline constexpr std::array kItemRuns = {
    kNullItems,
    kListCellItems,
    kMenuCommandItems,
    kModelCommandItems,
    kHelpItems,
    kDebugMenuItems,
    kSheetCallItems,
    kCheckItems,
    kCloneInfoItems,
    kImageDebugItems,
    kPopupMenuItems,
    kBankOverviewItems,
    kBankItems,
    kBitSetEditorItems,
    kSheetDecorationItems,
    kMemoryChannelItems,
    kMskItems,
    kKeyDisplayItems,
    kSetModeItems,
    kUserSetModeItems,
    kCommonItems,
    kExpansionItems,
    kUserCharacterItems,
    kDtmfItems,
    kToneItems,
    kScanItems,
    kTwoToneItems,
    kFiveToneItems,
    kUserToneItems,
    kMakerAdjustmentItems,
    kMdcModelCommandItems,
    kChannelMdcSystemItems,
    kMdcItems,
};

// The groups of the memory map, one file or a few of radio/memmap/items each: list cells,
// commands, checks, clone information and pop-up menu; banks and memory channels; MSK
// signalling; keys, display and set mode; common settings; expansion, DTMF, tones and scan;
// two-tone, five-tone and user tones; maker adjustments (with the MDC types' model commands and
// a channel's MDC system); MDC signalling.
inline constexpr ItemCodeRange kListCommandGroup{kNullItems.first, kPopupMenuItems.last};
inline constexpr ItemCodeRange kBankChannelGroup{kBankOverviewItems.first,
                                                 kMemoryChannelItems.last};
inline constexpr ItemCodeRange kMskGroup = kMskItems;
inline constexpr ItemCodeRange kKeyDisplaySetModeGroup{kKeyDisplayItems.first,
                                                       kUserSetModeItems.last};
inline constexpr ItemCodeRange kCommonSettingGroup{kCommonItems.first, CL_Comm_PwrSave_Timer2};
inline constexpr ItemCodeRange kExpansionDtmfScanGroup{CL_Comm_ManDown_ON, kScanItems.last};
inline constexpr ItemCodeRange kToneCodeGroup{kTwoToneItems.first, kUserToneItems.last};
inline constexpr ItemCodeRange kMakerGroup{kMakerAdjustmentItems.first,
                                           kChannelMdcSystemItems.last};
inline constexpr ItemCodeRange kMdcGroup = kMdcItems;

inline constexpr std::array kItemGroups = {
    kListCommandGroup,       kBankChannelGroup,   kMskGroup,
    kKeyDisplaySetModeGroup, kCommonSettingGroup, kExpansionDtmfScanGroup,
    kToneCodeGroup,          kMakerGroup,         kMdcGroup,
};

// Whether the ranges follow each other from code 0 to the end without a gap.
template <std::size_t N>
consteval bool CoverAllCodes(const std::array<ItemCodeRange, N>& ranges) {
    int next = 0;
    for (const ItemCodeRange& range : ranges) {
        if (range.first != next || range.last < range.first) {
            return false;
        }
        next = range.last + 1;
    }
    return next == kCellItemCount;
}
static_assert(CoverAllCodes(kItemRuns), "the runs cover every item code in order");
static_assert(CoverAllCodes(kItemGroups), "the groups cover every item code in order");
