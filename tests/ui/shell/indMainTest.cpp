// The application object of the Merrow radio: model detection and the Model menu's change,
// the tree in step with the model type, maker mode by switch and by typing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "radio/cells/CellCodes.h"
#include "radio/cells/cmcCellObj.h"
#include "radio/clone/file/CloneFileResult.h"
#include "radio/clone/file/cmcTovFile.h"
#include "radio/image/ImageLayout.h"
#include "radio/packing/ImagePacking.h"
#include "tests/ui/support/MainRig.h"
#include "tests/ui/support/ProgramFolder.h"
#include "ui/dialogs/cuiAboutBox.h"
#include "ui/sheet/cuiSheet.h"
#include "ui/sheet/iuiTree.h"
#include "ui/widgets/cuiGrid.h"
#include "ui/widgets/cuiMenu.h"
#include "ui/widgets/cuiStatusBar.h"

namespace {

using platform::BoxAnswer;
using testsupport::MainRig;
using testsupport::ProgramFolder;

class indMainTest : public ::testing::Test {
protected:
    // A model type's initial clone file, as a file load reads it.
    void ReadInitialFile(ModelType model, cmcEeprom& image) {
        // The image is resized to layout::kImageSize before the read, so the file always lands in
        // a buffer of the full layout size, whatever size the image had before.
        image.Resize(layout::kImageSize);
        cmcTovFile file;
        file.SetImage(&image);
        // The map revision handler returns true for revision 4 only and false for any other
        // revision.
        file.SetMapRevHandler([](int mapRev) { return mapRev == 4; });
        // The header check goes to the application's own CheckFileHeader, so a file read here
        // meets the same header rules as a load in the program. On a refusal, code receives the
        // reason, as the header test at the end shows.
        file.SetHeaderHandler([this](int id1, int id2, int* code) {
            return rig.main->CheckFileHeader(id1, id2, *code);
        });
        // The file name is the rig table's GI_App_InitialFile line for the model, joined to the
        // program folder with a slash.
        const std::string path =
            folder.Path().string() + "/" + rig.table.GetLine("GI_App_InitialFile", model);
        // ASSERT_EQ in a void helper returns only from the helper, so a failed read is reported
        // here but the calling test carries on.
        ASSERT_EQ(file.Read(path, nullptr), TOV_Ok);
    }

    QStringList TopCaptions() {
        QStringList out;
        // Only the direct children of the first top-level node are collected; deeper nodes are not
        // searched. The first test checks that this node's caption names the model type.
        const QTreeWidgetItem* top = rig.main->Tree()->NodeAt(0);
        for (int i = 0; i < top->childCount(); ++i) {
            out << top->child(i)->text(0);
        }
        return out;
    }

    ProgramFolder folder;
    MainRig rig;
};

// Each case reads one type's initial file into the current image and marks it. Detection must then
// set the type, the root caption and the settings, keep the image, and show no box.
TEST_F(indMainTest, ATakenInImageSetsTheModelTypeWithoutAQuestion) {
    rig.Start();
    const struct {
        ModelType file;
        uint8_t set378;
        ModelType detected;
        const char* name;
    } cases[] = {
        {MT_Pmr, 0, MT_Pmr, "Merrow (PMR)"},
        {MT_VaskPmr, 0, MT_VaskPmr, "Merrow (PMR with Vask)"},
        {MT_MdcLmr, 0, MT_MdcLmr, "Merrow (LMR with MDC)"},
        // Byte 382 bit 0x01 with byte 377 bit 0x10 is PMR with MDC whatever byte 378 says.
        {MT_MdcPmr, 0x40, MT_MdcPmr, "Merrow (PMR with MDC)"},
        {MT_Lmr, 0, MT_Lmr, "Merrow (LMR)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cmcEeprom& document = rig.main->CurrentImage();
        ReadInitialFile(c.file, document);
        // The OR only adds bits, so a set378 of 0 leaves byte 378 as the file had it; only the PMR
        // with MDC case adds 0x40.
        document.SetByte(378, document.GetByte(378) | c.set378);
        // The 'Q' marks the loaded image, so the later check can tell that detection keeps it
        // rather than replacing it with an initial image.
        document.SetByte(layout::kComment1, 'Q');
        EXPECT_EQ(rig.main->DetectModel(document), PACK_Ok);
        EXPECT_EQ(rig.main->CurrentModelType(), c.detected);
        EXPECT_EQ(rig.main->Tree()->NodeAt(0)->text(0).toStdString(), c.name);
        EXPECT_EQ(document.GetByte(layout::kComment1), 'Q') << "the image is kept";
        EXPECT_EQ(rig.settings.modelType, c.detected);
    }
    // No box is recorded across all five cases, so detection never asks.
    EXPECT_TRUE(rig.boxes.boxes.empty());
    // The tree follows: MSK for PMR with Vask only, MDC for the MDC types only.
    EXPECT_TRUE(TopCaptions().contains("Memory Channels"));
    EXPECT_FALSE(TopCaptions().contains("MDC Signalling"));
    // LMR is detected again, and then the PMR with MDC initial file is read into the same image
    // and detected. This switches the tree to the MDC branch.
    rig.main->DetectModel(rig.main->CurrentImage());
    ReadInitialFile(MT_MdcPmr, rig.main->CurrentImage());
    rig.main->DetectModel(rig.main->CurrentImage());
    EXPECT_TRUE(TopCaptions().contains("MDC Signalling"));
    EXPECT_FALSE(TopCaptions().contains("MSK Signalling"));
    // Advancing lets the rig pump so the channel nodes are built. After that, child 16 of the
    // memory top node starts with "16: " and a Bank 15 node exists.
    rig.Advance(60);
    EXPECT_EQ(rig.Node("GI_Sheet_Memory_CH_Top")->child(16)->text(0).left(4), "16: ");
    EXPECT_TRUE(rig.Node("[St_ChBank]GI_Sheet_Mch_PMRM,Bank 15"));
}

TEST_F(indMainTest, TheModelMenusChangeAsksAndStartsFromTheNewTypesInitialImage) {
    rig.Start();
    // The marked byte and UpdateModified give a current image that differs from the one loaded at
    // start.
    rig.main->CurrentImage().SetByte(layout::kComment1, 'Q');
    rig.main->UpdateModified();

    // LMR is the type in force after Start, as the MDC menu test also shows, so asking for it
    // again shows no box and changes nothing.
    rig.main->ChangeModel(MT_Lmr, true);
    EXPECT_TRUE(rig.boxes.boxes.empty()) << "the same type does nothing";

    // The answer is set before the call so that the next box returns it.
    rig.boxes.Answer(BoxAnswer::Cancel);
    rig.main->ChangeModel(MT_VaskPmr, true);
    ASSERT_EQ(rig.boxes.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes.boxes[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(rig.boxes.boxes[0].buttons, platform::BoxButtons::OkCancel);
    EXPECT_EQ(rig.boxes.boxes[0].caption, "Tarnwick");
    // After the Cancel, the type is still LMR and the 'Q' is still in the image.
    EXPECT_EQ(rig.main->CurrentModelType(), MT_Lmr);
    EXPECT_EQ(rig.main->CurrentImage().GetByte(layout::kComment1), 'Q');

    // The Cancel answered only the first box, so this second attempt goes through.
    rig.main->ChangeModel(MT_VaskPmr, true);
    EXPECT_EQ(rig.main->CurrentModelType(), MT_VaskPmr);
    // After the change the document counts as new: it is not modified and has no title.
    EXPECT_FALSE(rig.main->IsModified());
    EXPECT_TRUE(rig.main->IsUntitled());
    // The expected image is built as the program builds it: the initial file is read, unpacked
    // with UNPACK_Reset and packed for the type. Byte equality then shows the current image is
    // this one.
    cmcEeprom initial;
    ReadInitialFile(MT_VaskPmr, initial);
    UnpackImage(initial, MT_VaskPmr, UNPACK_Reset);
    PackImage(initial, MT_VaskPmr);
    EXPECT_TRUE(initial.IsEqual(rig.main->CurrentImage())) << "the initial image, packed";
    EXPECT_TRUE(TopCaptions().contains("MSK Signalling"));
    rig.Advance(300);
    EXPECT_EQ(rig.main->OpenedSheetSpec(), "[St_Common]GI_Sheet_Radio_Top");
}

TEST_F(indMainTest, MakerModeByTheSwitchInAnyCase) {
    // The switch is given in upper case. It asks once with an OK/Cancel box, and maker mode comes
    // on.
    rig.Start(ItemRegistry::Program(), {"/usr/bin/tarnwick", "/HEARKEN"});
    ASSERT_EQ(rig.boxes.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes.boxes[0].buttons, platform::BoxButtons::OkCancel);
    EXPECT_TRUE(rig.main->InMakerMode());
    EXPECT_TRUE(TopCaptions().contains("Maker Adjustment"));

    // Status text, port, the maker panel (dark red, white text) and the empty last panel.
    cuiStatusBar* bar = rig.main->StatusBar();
    // Maker mode brings the count to four panels; without it the About box test finds three.
    ASSERT_EQ(bar->PanelCount(), 4);
    EXPECT_EQ(rig.main->MakerPanel(), 2);
    EXPECT_TRUE(bar->PanelAt(2).ownerDrawn);
    EXPECT_FALSE(bar->PanelAt(3).ownerDrawn);
    // Panel 0 takes whatever width the other three panels leave.
    EXPECT_EQ(bar->PanelAt(0).width,
              bar->width() - bar->PanelAt(1).width - bar->PanelAt(2).width - bar->PanelAt(3).width);
    // grab() paints the bar, and the pixel just inside panel 2's left edge, at row 1, must be the
    // dark red 0x80, 0, 0.
    const QImage picture = bar->grab().toImage();
    EXPECT_EQ(picture.pixelColor(bar->PanelRect(2).left() + 1, 1), QColor(0x80, 0, 0));

    rig.main->EnterMakerMode();
    // A second EnterMakerMode shows no further box, since the mode is already on.
    EXPECT_EQ(rig.boxes.boxes.size(), 1u) << "on once, for good";
}

TEST_F(indMainTest, MakerModeAsksEveryTimeUntilConfirmed) {
    rig.boxes.Answer(BoxAnswer::Cancel);
    // The Cancel answers the first box only. The repeated switch asks again, and the answer to
    // that second box turns maker mode on.
    rig.Start(ItemRegistry::Program(), {"tarnwick", "/hearken", "/hearken"});
    EXPECT_EQ(rig.boxes.boxes.size(), 2u) << "asked again after the Cancel";
    EXPECT_TRUE(rig.main->InMakerMode());
}

// The word typed while the About box is open, in any mix of case.
TEST_F(indMainTest, MakerModeByTypingTheWordInTheAboutBox) {
    rig.Start();
    // The helper opens the About box through the bus and types into its OK button. It closes the
    // box with Escape and flushes deferred deletes, so the next call finds a new box.
    const auto typeInAboutBox = [&](const char* text) {
        rig.bus->Send(EV_ShowAbout);
        // The box must already be the active modal widget when Send returns; otherwise the cast
        // yields null and the helper stops.
        auto* about = dynamic_cast<cuiAboutBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(about);
        QTest::keyClicks(about->OkButton(), text);
        QTest::keyClick(about, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    rig.boxes.Answer(BoxAnswer::Cancel);
    // The leading x and the mixed case still trigger the question, which the Cancel then refuses.
    typeInAboutBox("xHeArKeN");
    EXPECT_EQ(rig.boxes.boxes.size(), 1u);
    EXPECT_FALSE(rig.main->InMakerMode()) << "cancelled";
    EXPECT_FALSE(TopCaptions().contains("Maker Adjustment"));
    EXPECT_EQ(rig.main->StatusBar()->PanelCount(), 3);
    // Typing the word again asks again; this box is not cancelled, so maker mode comes on.
    typeInAboutBox("hearken");
    EXPECT_TRUE(rig.main->InMakerMode());
    EXPECT_TRUE(TopCaptions().contains("Maker Adjustment"));
}

// In maker mode the adjustments are reached from the tree and edited on their sheets; outside
// it no node leads to them.
TEST_F(indMainTest, OnlyMakerModeReachesTheAdjustments) {
    rig.Start();
    // Outside maker mode no tree node has these specs, so Node returns nullptr.
    EXPECT_EQ(rig.Node("GI_Sheet_Maker_Top"), nullptr);
    EXPECT_EQ(rig.Node("GI_Sheet_Maker_Pll"), nullptr);
    rig.main->EnterMakerMode();
    for (const char* spec : {"GI_Sheet_Maker_Top", "GI_Sheet_Maker_Squelch", "GI_Sheet_Maker_Pll",
                             "GI_Sheet_Maker_General"}) {
        ASSERT_NE(rig.Node(spec), nullptr) << spec;
    }
    rig.Choose(rig.Node("GI_Sheet_Maker_General"));
    ASSERT_EQ(rig.main->OpenedSheetSpec(), "GI_Sheet_Maker_General");
    cuiSheet* sheet = rig.main->OpenedSheet();
    sheet->Grid()->setFocus();
    const cuiSheetCells& cells = sheet->Cells();
    // The scan does not stop at a match, so the last matching cell in row order becomes current.
    for (int row = 0; row < cells.Rows(); ++row) {
        for (int col = 0; col < cells.Cols(); ++col) {
            if (cells.At(col, row).cell.item == CL_Maker_SetModeAccess) {
                sheet->Grid()->MoveTo(col, row);
            }
        }
    }
    // Space on the focused grid flips bit 0x08 of byte 11; for example, 0x0C becomes 0x04 and 0x00
    // becomes 0x08. The edit also marks the document modified.
    const uint8_t before = rig.main->CurrentImage().GetByte(11);
    QTest::keyClick(sheet->Grid(), Qt::Key_Space);
    EXPECT_EQ(rig.main->CurrentImage().GetByte(11), before ^ 0x08);
    EXPECT_TRUE(rig.main->IsModified());
    // Each page has its own help topic.
    for (const auto& [item, context] :
         {std::pair{CL_Maker_Sql_SigDetTimer, 311}, std::pair{CL_Maker_IfFreq, 312},
          std::pair{CL_Maker_SetModeAccess, 313}}) {
        // A fresh cell with only its item set is enough, so for these items the help context
        // depends on the item alone.
        cmcCellObj cell;
        cell.item = item;
        EXPECT_EQ(rig.main->GetHelpContext(cell), context) << item;
    }
}

// The Model menu's MDC entries are the maker's: hidden before maker mode, then checked for their
// type; choosing one asks first and starts from that type's initial image.
TEST_F(indMainTest, TheModelMenusMdcEntries) {
    rig.Start();
    cuiMenu* menu = rig.main->Menu();
    QAction* mdcLmr = menu->FindItem(nullptr, CL_Model_MdcLmr);
    QAction* mdcPmr = menu->FindItem(nullptr, CL_Model_MdcPmr);
    ASSERT_TRUE(mdcLmr && mdcPmr);
    // UpdateAll refreshes the actions' visibility before it is checked.
    menu->UpdateAll();
    EXPECT_FALSE(mdcLmr->isVisible());
    EXPECT_FALSE(mdcPmr->isVisible());
    // Triggering the hidden entry asks nothing and leaves the type at LMR.
    mdcPmr->trigger();
    EXPECT_TRUE(rig.boxes.boxes.empty());
    EXPECT_EQ(rig.main->CurrentModelType(), MT_Lmr);

    // Without a sheet that would ask the menus again, entering maker mode shows them.
    rig.main->CloseSheet();
    // OK answers the maker-mode box. The list is then cleared, so the counts below start from
    // zero.
    rig.boxes.Answer(BoxAnswer::Ok);
    rig.main->EnterMakerMode();
    rig.boxes.boxes.clear();
    EXPECT_TRUE(mdcLmr->isVisible());
    EXPECT_TRUE(mdcPmr->isVisible());
    EXPECT_FALSE(mdcLmr->isChecked());
    EXPECT_FALSE(mdcPmr->isChecked());

    // Cancel on the change box keeps LMR and leaves the entry unchecked.
    rig.boxes.Answer(BoxAnswer::Cancel);
    mdcPmr->trigger();
    EXPECT_EQ(rig.boxes.boxes.size(), 1u);
    EXPECT_EQ(rig.main->CurrentModelType(), MT_Lmr);
    EXPECT_FALSE(mdcPmr->isChecked());

    rig.boxes.Answer(BoxAnswer::Ok);
    // With OK the type becomes PMR with MDC, and only that entry is checked.
    mdcPmr->trigger();
    EXPECT_EQ(rig.main->CurrentModelType(), MT_MdcPmr);
    EXPECT_TRUE(mdcPmr->isChecked());
    EXPECT_FALSE(mdcLmr->isChecked());
    EXPECT_TRUE(TopCaptions().contains("MDC Signalling"));
    cmcEeprom initial;
    ReadInitialFile(MT_MdcPmr, initial);
    UnpackImage(initial, MT_MdcPmr, UNPACK_Reset);
    PackImage(initial, MT_MdcPmr);
    EXPECT_TRUE(initial.IsEqual(rig.main->CurrentImage())) << "the initial image, packed";

    mdcPmr->trigger();
    // The count stays at two (the Cancel box and the OK box), so re-choosing the current type
    // shows no box.
    EXPECT_EQ(rig.boxes.boxes.size(), 2u) << "the type in force is not asked for again";
}

TEST_F(indMainTest, FileHeadersNewerDataAndAddressRanges) {
    rig.Start();
    int code = -1;
    EXPECT_TRUE(rig.main->CheckFileHeader(0x2726, 0, code));
    EXPECT_TRUE(rig.main->CheckFileHeader(0x2726, 0x0100, code));
    // A refused header fills code with the reason: TOV_Model when the first value differs,
    // TOV_Extra for a second value of 1. A second value of 0x0100 is accepted.
    EXPECT_FALSE(rig.main->CheckFileHeader(0x2727, 0, code));
    EXPECT_EQ(code, TOV_Model);
    EXPECT_FALSE(rig.main->CheckFileHeader(0x2726, 1, code));
    EXPECT_EQ(code, TOV_Extra);

    cmcEeprom image;
    image.Resize(layout::kImageSize);
    // A mark of 1 does not count as newer data; a mark of 2 does.
    image.SetByte(layout::kNewerDataMark, 1);
    EXPECT_FALSE(rig.main->IsNewerData(image));
    image.SetByte(layout::kNewerDataMark, 2);
    EXPECT_TRUE(rig.main->IsNewerData(image));

    // Kind 0 yields one range from 256 to 32735, which is 32480 bytes and skips the first 256.
    // Kinds 1, 2, 3 and 7 each cover 0 to 32735.
    const AddressRangeList write = rig.main->GetAddressRanges(0);
    ASSERT_EQ(CountRanges(write), 1);
    EXPECT_EQ(write[0].first, 256);
    EXPECT_EQ(write[0].last, 32735);
    for (int kind : {1, 2, 3, 7}) {
        const AddressRangeList ranges = rig.main->GetAddressRanges(kind);
        ASSERT_EQ(CountRanges(ranges), 1);
        EXPECT_EQ(ranges[0].first, 0) << kind;
        EXPECT_EQ(ranges[0].last, 32735) << kind;
    }
}

}  // namespace
