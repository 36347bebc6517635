// Every cell a technician can reach from the tree, on every model type and in maker mode: an
// edit of it lasts through a save and an open, and no two cells of different settings write
// the same bit of the image. The sweeps run the program's own window, tree, sheets, rows and
// pop-up editors offscreen over each model type's initial clone file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "radio/cells/CellCodes.h"
#include "radio/cells/CellNames.h"
#include "radio/image/ImageLayout.h"
#include "radio/image/ModelType.h"
#include "radio/image/cmcEeprom.h"
#include "radio/memmap/ItemRegistry.h"
#include "tests/ui/support/CallingSheet.h"
#include "tests/ui/support/SweepRig.h"
#include "ui/popups/cuiFSegText.h"
#include "ui/sheet/cuiSheet.h"

namespace {

using testsupport::SweepRig;
using Cell = SweepRig::Cell;
using Shown = SweepRig::Shown;

constexpr int kAnyIndex = -1;
constexpr int kKeySpace = ' ';
constexpr int kKeyBackspace = 8;
constexpr uint32_t kShownOnlyColour = 0x808000;  // teal: shown, deaf to keys
constexpr uint32_t kGreyedColour = 0xC0C0C0;     // silver: does not apply here
constexpr int kFixedStatusMessage = 23;          // the radio's own, after the 23 of the user

struct Listed {
    int item;
    int index;  // or kAnyIndex
    const char* reason;
};

// The cells shown without letting an edit last, each with its reason.
constexpr Listed kShownOnly[] = {
    {CL_Comm_Ctcss_RxAfFilt, kAnyIndex, "saving takes byte 378 bit 2 from the default image"},
    {CL_KDisp_HangAct_Moni, kAnyIndex, "saving takes byte 383 bit 7 from the default image"},
    {CL_KDisp_HangAct_PrioA, kAnyIndex, "saving takes byte 383 bit 6 from the default image"},
    {CL_KDisp_HangAct_Scan, kAnyIndex, "saving takes byte 383 bit 5 from the default image"},
    {CL_2T_ExoTimer, kAnyIndex, "saving takes byte 412 from the default image"},
    {CL_5TRx_ExoTimer, kAnyIndex, "saving takes byte 412 from the default image"},
    {CL_UTone_NotoneTimer, 15, "saving takes byte 686 from the default image (PMR types)"},
    {CL_Msk_IdGroup_SFunc, kAnyIndex, "saving takes each ID group's byte 12 bit 3 (Vask)"},
    {CL_Msk_Msg_Status_SFunc, kAnyIndex, "saving takes each status byte's bit 2 (Vask)"},
    {CL_Msk_Msg_Status_Beep, kFixedStatusMessage, "status message 24 is the radio's own"},
    {CL_Msk_Msg_Status_Auto, kFixedStatusMessage, "status message 24 is the radio's own"},
    {CL_Msk_Msg_Status_Text_Rx, kFixedStatusMessage, "status message 24 is the radio's own"},
};

bool Lists(std::span<const Listed> list, const Cell& cell) {
    return std::any_of(list.begin(), list.end(), [&](const Listed& entry) {
        return entry.item == cell.item && (entry.index == kAnyIndex || entry.index == cell.index);
    });
}

// A cell greyed because it does not apply to its record or the model type ("----", "-").
bool Greyed(const Shown& shown) {
    return shown.colour == kGreyedColour && !shown.text.empty() &&
           shown.text.find_first_not_of('-') == std::string::npos;
}

struct Mode {
    ModelType model;
    bool maker;
};

// Every model type, then every one again in maker mode, which adds the maker branch to the tree
// and nothing else: its sweep covers that branch.
std::vector<Mode> AllModes() {
    std::vector<Mode> modes;
    for (const bool maker : {false, true}) {
        for (const ModelType model : kAllModelTypes) {
            modes.push_back({model, maker});
        }
    }
    return modes;
}

struct TypeSweep {
    ModelType model;
    int cells;  // the fewest value cells the sweep must reach
};

std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
    return std::string(FactsOf(info.param.model).name) + (info.param.maker ? "Maker" : "");
}

std::string TypeName(const ::testing::TestParamInfo<TypeSweep>& info) {
    return FactsOf(info.param.model).name;
}

std::string TypeOnlyName(const ::testing::TestParamInfo<ModelType>& info) {
    return FactsOf(info.param).name;
}

// ---- Every edit lasts ----

struct Edit {
    Cell cell;
    Shown before;
    std::string after;  // right after the edit
    std::string last;   // when every cell was edited
};

class EditsLast : public ::testing::TestWithParam<Mode> {
protected:
    // Each cell of each sheet edited in turn, then every cell read once more. Enter types the
    // value that the cell showed before the steps where it differs (a value the cell takes).
    std::vector<Edit> EditEveryCell(const std::vector<Edit>* steps = nullptr) {
        std::map<std::string, std::string> beforeSteps;
        for (const Edit& step : steps ? *steps : std::vector<Edit>()) {
            beforeSteps[SweepRig::Name(step.cell)] = step.before.text;
        }
        std::vector<Edit> edits;
        for (const std::string& spec : rig.Sheets(GetParam().maker)) {
            rig.Open(spec);
            for (const Cell& cell : rig.ValueCells()) {
                Edit edit{cell, rig.Show(cell), {}, {}};
                if (steps) {
                    rig.EnterOther(cell, beforeSteps[SweepRig::Name(cell)]);
                } else {
                    rig.Step(cell);
                }
                edit.after = rig.Text(cell);
                edits.push_back(edit);
            }
        }
        ForEachCell(edits, [this](Edit& edit) { edit.last = rig.Text(edit.cell); });
        return edits;
    }

    template <class Visit>
    void ForEachCell(std::vector<Edit>& edits, Visit visit) {
        std::string open;
        for (Edit& edit : edits) {
            if (edit.cell.spec != open) {
                open = edit.cell.spec;
                rig.Open(open);
            }
            visit(edit);
        }
    }

    // Saved and opened again, every cell shows what it showed before the save.
    void ExpectKeptThroughSaveAndOpen(std::vector<Edit>& edits, const char* pass) {
        rig.SaveAndReopen();
        ForEachCell(edits, [&](Edit& edit) {
            EXPECT_EQ(rig.Text(edit.cell), edit.last)
                << pass << ": " << SweepRig::Name(edit.cell) << " edited from '" << edit.before.text
                << "' to '" << edit.after << "'";
        });
    }

    SweepRig rig{GetParam().model, GetParam().maker};
};

TEST_P(EditsLast, EveryCellKeepsItsEditThroughASaveAndAnOpen) {
    // The cover lines open only sheets of the tree, in the tree's style.
    const std::vector<std::string> tree = rig.Sheets();
    for (const std::string& linked : rig.LinkedSheets()) {
        EXPECT_NE(std::find(tree.begin(), tree.end(), linked), tree.end()) << linked;
    }

    std::vector<Edit> steps = EditEveryCell();
    ASSERT_FALSE(steps.empty());
    ExpectKeptThroughSaveAndOpen(steps, "a step");
    std::vector<Edit> entries = EditEveryCell(&steps);
    ExpectKeptThroughSaveAndOpen(entries, "Enter");

    // Every cell takes one edit or the other, but those shown only and those greyed.
    std::map<std::string, bool> changed;
    for (const std::vector<Edit>* pass : {&steps, &entries}) {
        for (const Edit& edit : *pass) {
            changed[SweepRig::Name(edit.cell)] |= edit.after != edit.before.text;
        }
    }
    for (const Edit& edit : steps) {
        const std::string name = SweepRig::Name(edit.cell);
        if (Lists(kShownOnly, edit.cell)) {
            EXPECT_FALSE(changed[name]) << name << " is shown only";
            if (!edit.before.text.empty()) {
                EXPECT_EQ(edit.before.colour, kShownOnlyColour) << name << " is shown only";
            }
        } else if (!Greyed(edit.before)) {
            EXPECT_TRUE(changed[name]) << name << " '" << edit.before.text << "' takes no edit";
        }
    }
    EXPECT_TRUE(rig.main.boxes.fatals.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, EditsLast, ::testing::ValuesIn(AllModes()), ModeName);

// ---- Every setting its own bits ----

struct Sharing {
    int writer;
    int other;
    bool sameIndex;
    const char* reason;
};

// Cells of different settings that write the same bits by design, each with its reason.
constexpr Sharing kSharing[] = {
    {CL_Comm_Tot_ID_Out, CL_Comm_Tot_Dtmf_ID_Out, true, "one bit, shown on two lines"},
    {CL_2T_RxFreq_1st, CL_2TTx_Freq_1st, true, "the code's first tone, with its window"},
    {CL_2T_RxFreq_2nd, CL_2TTx_Freq_2nd, true, "the code's second tone, with its window"},
    {CL_UTone_Encode, CL_UTone_Dec_Low, true, "a user tone sets its decoder window"},
    {CL_UTone_Encode, CL_UTone_Dec_High, true, "a user tone sets its decoder window"},
    {CL_Mch_FreqR, CL_Mch_FreqT, true, "a transmit side that follows the receive side moves"},
    {CL_Mch_CTone_R, CL_Mch_CTone_T, true, "a transmit side that follows the receive side moves"},
    {CL_CTone_RX, CL_CTone_TX, true, "a transmit side that follows the receive side moves"},
    {CL_Mch_Atr, CL_Mch_Atr, false, "each attribute byte holds the number of one channel"},
    {CL_Mch_Bank, CL_Mch_Bank, false, "a bank's size moves the channels behind it"},
    {CL_Mch_Bank, CL_Mch_Atr, false, "the attribute channels' numbers move with them"},
    {CL_Bank_SelBankFree, CL_Mch_Bank, false, "banked or free mode sizes the first two banks"},
};

bool MayShare(const Cell& a, const Cell& b) {
    return std::any_of(std::begin(kSharing), std::end(kSharing), [&](const Sharing& rule) {
        const bool items = (rule.writer == a.item && rule.other == b.item) ||
                           (rule.writer == b.item && rule.other == a.item);
        return items && (!rule.sameIndex || a.index == b.index);
    });
}

// Written when a bank's size packs the image: the packed area and the places it is told at.
bool WrittenByPacking(int address) {
    using namespace layout;
    if (address >= kPackedArea && address < kRadioPartSize) {
        return true;
    }
    if (address >= kPackedHeaderZeroByte && address <= kPackedEnd + 1) {
        return true;
    }
    if (address >= kMdcAliasDescriptors &&
        address < kMdcAliasDescriptors + kMdcSubBlockCount * kMdcAliasDescriptorSize) {
        return true;
    }
    for (int k = 0; k < kMdcSubBlockCount; ++k) {
        for (int start : {kMdcBlock1Starts, kMdcBlock2Starts}) {
            const int at = start + kMdcStartStride * k;
            if (address == at || address == at + 1) {
                return true;
            }
        }
    }
    return false;
}

using Bit = std::pair<int, int>;  // address, mask

// A cell that cannot be edited: shown only (the list above) or greyed as not applying here.
bool ReadOnly(const Cell& cell, const Shown& shown) {
    return Lists(kShownOnly, cell) || Greyed(shown);
}

class SettingsOwnTheirBits : public ::testing::TestWithParam<TypeSweep> {
protected:
    struct Noted {
        bool entered;    // Enter opened an editor or a list, and it was answered
        bool footprint;  // the edits changed a bit, those that packing writes too
    };

    // The bits the cell's edits change from the document as the sweep began, noted after every
    // single step (two up, then two down: on a two-valued choice the second step undoes the
    // first) and after an edit through Enter (a typed value or a pop-up's answer).
    Noted NoteWriters(const Cell& cell) {
        const size_t size = static_cast<size_t>(image.GetSize());
        std::vector<uint8_t> changed(size);
        const auto note = [&] {
            const uint8_t* now = image.GetData();
            const uint8_t* before = start.GetData();
            for (size_t a = 0; a < size; ++a) {
                changed[a] |= now[a] ^ before[a];
            }
        };
        if (SweepRig::Steps(cell)) {
            for (int key : {kKeySpace, kKeyBackspace}) {
                for (int step = 0; step < 2; ++step) {
                    rig.Step(cell, key);
                    note();
                }
                image.Assign(start);
            }
        }
        const bool entered = rig.EnterOther(cell);
        note();
        image.Assign(start);
        return {entered, AddWriters(changed, cell)};
    }

    // The cell as a writer of each bit it changed but those that packing writes; false when
    // it changed none at all.
    bool AddWriters(const std::vector<uint8_t>& changed, const Cell& cell) {
        bool footprint = false;
        for (size_t a = 0; a < changed.size(); ++a) {
            const int address = static_cast<int>(a);
            footprint |= changed[a] != 0;
            for (int mask = 1; changed[a] && mask < 0x100 && !WrittenByPacking(address);
                 mask <<= 1) {
                if (changed[a] & mask) {
                    AddWriter({address, mask}, cell);
                }
            }
        }
        return footprint;
    }

    void AddWriter(const Bit& bit, const Cell& cell) {
        std::vector<Cell>& cells = writers[bit];
        const bool known = std::any_of(cells.begin(), cells.end(), [&](const Cell& other) {
            return other.item == cell.item && other.index == cell.index;
        });
        if (!known) {
            cells.push_back(cell);
        }
    }

    // Maker mode reaches every sheet that the model type's tree has.
    SweepRig rig{GetParam().model, true};
    cmcEeprom& image = rig.main.main->CurrentImage();
    cmcEeprom start;
    std::map<Bit, std::vector<Cell>> writers;
};

// Guards against two settings bound to one bit (or overlapping fields): with two On/Off
// settings on the same bit of a row file this fails, where a sweep that looked only at the
// bits after two steps up and two down did not. So that it cannot go quietly blind, every
// cell it reaches must leave a footprint in the image, but the read-only ones, and it must
// reach at least the cells it reached when its count was last set; Enter must edit each.
TEST_P(SettingsOwnTheirBits, NoTwoSettingsWriteOneBit) {
    start.Assign(image);
    int checked = 0;
    for (const std::string& spec : rig.Sheets()) {
        rig.Open(spec);
        for (const Cell& cell : rig.ValueCells()) {
            const Shown shown = rig.Show(cell);
            const Noted noted = NoteWriters(cell);
            if (!ReadOnly(cell, shown)) {
                const std::string name = SweepRig::Name(cell) + " '" + shown.text + "'";
                EXPECT_TRUE(noted.entered) << name << " takes no edit through Enter";
                EXPECT_TRUE(noted.footprint) << name << " changes no bit";
            }
            ++checked;
        }
    }
    std::cout << "[          ] " << FactsOf(GetParam().model).name << ": " << checked
              << " cells checked\n";
    RecordProperty("cells", checked);
    EXPECT_GE(checked, GetParam().cells) << "the sweep reaches fewer cells than it did";
    std::set<std::string> reported;
    for (const auto& [bit, cells] : writers) {
        for (size_t i = 0; i < cells.size(); ++i) {
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const std::string pair =
                    SweepRig::Name(cells[i]) + " and " + SweepRig::Name(cells[j]);
                if (!MayShare(cells[i], cells[j]) && reported.insert(pair).second) {
                    ADD_FAILURE() << pair << " both write byte " << bit.first << " mask 0x"
                                  << std::hex << bit.second;
                }
            }
        }
    }
}

// The cells each model type's sweep reached in maker mode when the count was last set.
constexpr PerModelType<int> kCellsReached = EachModelType<int>({488, 745, 1177, 3600, 3857});

std::vector<TypeSweep> AllTypeSweeps() {
    std::vector<TypeSweep> sweeps;
    for (const ModelType model : kAllModelTypes) {
        sweeps.push_back({model, kCellsReached[model]});
    }
    return sweeps;
}
INSTANTIATE_TEST_SUITE_P(EveryModelType, SettingsOwnTheirBits, ::testing::ValuesIn(AllTypeSweeps()),
                         TypeName);

// ---- Every text cell takes what it keeps ----

// The cells of texts and codes keep a fixed number of characters; the sample is a character
// each takes.
std::optional<char> FixedTextSample(int item) {
    const ItemRow* row = ItemRegistry::Program().Find(item);
    if (!row) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& editor) -> std::optional<char> {
            using Editor = std::decay_t<decltype(editor)>;
            if constexpr (std::is_same_v<Editor, TextParams> ||
                          std::is_same_v<Editor, DisplayTextParams>) {
                return 'W';
            } else if constexpr (std::is_same_v<Editor, PackedCodeParams> ||
                                 std::is_same_v<Editor, FiveToneParams> ||
                                 std::is_same_v<Editor, DigitsParams> ||
                                 std::is_same_v<Editor, NibbleCodeParams> ||
                                 std::is_same_v<Editor, HexDigitParams>) {
                return '1';
            } else {
                return std::nullopt;
            }
        },
        row->editor);
}

class TextCellsHold : public ::testing::TestWithParam<ModelType> {
protected:
    // Typed over the whole text into the editor Enter opens (in place or the display-text
    // editor), then committed; what the editor held, or none when Enter opened no editor.
    std::optional<std::string> TypeOver(const Cell& cell, const QString& typed) {
        cuiSheet& sheet = rig.Open(cell.spec);
        rig.Key(cell, '\r');
        if (sheet.EditorShowing()) {
            QPlainTextEdit* editor = sheet.Editor();
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            const std::string held = editor->toPlainText().toStdString();
            QTest::keyClick(editor, Qt::Key_Return);
            return held;
        }
        if (auto* text = testsupport::ChildOf<cuiFSegText>(sheet.Grid())) {
            text->Memo()->selectAll();
            QTest::keyClicks(text->Memo(), typed);
            const std::string held = text->Memo()->text().toStdString();
            text->OkButton()->click();
            testsupport::Settle();
            rig.main.bus->Pump();
            return held;
        }
        return std::nullopt;
    }

    SweepRig rig{GetParam(), true};
};

// Names, comments, aliases, codes and passwords: typing past what the cell keeps leaves the
// editor holding no more, and the cell shows exactly what the editor held.
TEST_P(TextCellsHold, WhatTheEditorHoldsIsWhatTheCellKeeps) {
    constexpr int kTyped = 40;
    int edited = 0;
    for (const std::string& spec : rig.Sheets()) {
        rig.Open(spec);
        for (const Cell& cell : rig.ValueCells()) {
            const std::optional<char> sample = FixedTextSample(cell.item);
            if (!sample) {
                continue;
            }
            const std::optional<std::string> held = TypeOver(cell, QString(kTyped, *sample));
            if (!held) {
                continue;  // greyed or shown only
            }
            const std::string name = SweepRig::Name(cell);
            EXPECT_FALSE(held->empty()) << name;
            EXPECT_LT(held->size(), static_cast<std::size_t>(kTyped)) << name;
            EXPECT_EQ(rig.Text(cell), *held) << name;
            ++edited;
        }
    }
    EXPECT_GT(edited, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, TextCellsHold, ::testing::ValuesIn(kAllModelTypes),
                         TypeOnlyName);

}  // namespace
