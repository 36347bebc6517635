/*
 * Builds the application window for one family of radio models on top of cuiMain, adding
 * model-type switching, maker mode, a maker status panel, clone commands and help. BuildWindow
 * creates the clone progress dialog, the clone manager and the clone commands in that order,
 * because each takes the one before by reference. The destructor drops them in reverse. The window
 * listens on the event bus for EV_ModelChanged: DetectModel sends it, and OnModelChanged then
 * filters the tree by model flags and rebuilds the bank nodes. The bus may be absent, so every use
 * of it is checked for null.
 */
#include "ui/shell/indMain.h"

#include <array>
#include <cstdio>

#include <QFontMetrics>
#include <QPainter>
#include <QTreeWidget>

#include "common/CurrentEvMan.h"
#include "common/GetTextBlock.h"
#include "common/cmcEvMan.h"
#include "common/cmcEvent.h"
#include "common/cmcGTex.h"
#include "platform/ProgramInfo.h"
#include "radio/cells/cmcCellObj.h"
#include "radio/clone/file/CloneFileRules.h"
#include "radio/clone/indCloneCommands.h"
#include "radio/clone/indCloneMan.h"
#include "radio/image/DocumentRanges.h"
#include "radio/image/DottedText.h"
#include "radio/image/ImageLayout.h"
#include "radio/memmap/HelpContext.h"
#include "radio/packing/ImageFinalise.h"
#include "radio/packing/NewerDataLockout.h"
#include "ui/dialogs/cuiCloneProgress.h"
#include "ui/dialogs/cuiHelpWindow.h"
#include "ui/paint/ColourMapping.h"
#include "ui/sheet/iuiTree.h"
#include "ui/shell/TForm1.h"
#include "ui/shell/indCloneHost.h"
#include "ui/widgets/cuiStatusBar.h"

namespace {

constexpr int kStatusPanelMinimum = 100;
constexpr uint32_t kMakerPanelColour = 0x000080;  // dark red
constexpr uint32_t kMakerTextColour = 0xFFFFFF;

// Tree flags of the nodes that only some model types (or maker mode) show.
constexpr int kFlagMakerOnly = 0;
constexpr int kFlagLmrOnly = 1;
constexpr int kFlagPmrOnly = 2;
constexpr int kFlagVaskOnly = 3;
constexpr int kFlagMdcOnly = 4;

}  // namespace

// The qualified call runs this class's SetModelConstants without virtual dispatch. The listener is
// registered with this as its data pointer, so the destructor must remove it before the object
// dies.
indMain::indMain(indEnviron& settings, cmcGTex& table, cmcHelpGTex& help, const ItemRegistry& rows)
    : cuiMain("Tarnwick", kImageSize, settings, table, help, rows) {
    indMain::SetModelConstants();
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->AddListener(&indMain::OnModelChangedThunk, this);
    }
}

// Commands hold the manager and the manager holds the progress dialog, so they are reset in that
// order. The listener is then removed so the bus cannot call back into a destroyed window.
indMain::~indMain() {
    cloneCommands_.reset();
    cloneMan_.reset();
    cloneProgress_.reset();
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->RemoveListener(&indMain::OnModelChangedThunk, this);
    }
}

void indMain::SetModelConstants() {
    SetConstants(layout::kModelCodeValue, clonefile::kSecondId);
}

std::string indMain::AppTitle() {
    return Table().GetLine("GI_Sys_AppTitle", 0);
}

// The base builds the form first, because the clone objects need it. Any argument that is the
// maker switch enters maker mode, which still asks the user. After a confirmed switch, further
// switches return at once; after a declined one, the next switch asks again.
void indMain::BuildWindow(TForm1* form, const cuiImageList& treeImages,
                          const cuiImageList& barImages) {
    cuiMain::BuildWindow(form, treeImages, barImages);
    cloneProgress_ = std::make_unique<cuiCloneProgress>(form, Table());
    cloneMan_ = std::make_unique<indCloneMan>(Settings(), *form, *cloneProgress_);
    // The same host object fills both host parameters of the commands.
    cloneCommands_ = std::make_unique<indCloneCommands>(*cloneMan_, CommandHost(), CommandHost());
    for (const std::string& argument : arguments_) {
        if (MakerWord::IsSwitch(argument)) {
            EnterMakerMode();
        }
    }
}

// After the base build, the current model type is used as the index of the GI_AppInd_Model table
// line, and that name is appended to the first node's label. Nothing happens when the tree has no
// nodes.
void indMain::BuildTree() {
    cuiMain::BuildTree();
    if (QTreeWidgetItem* first = Tree()->NodeAt(0)) {
        first->setText(0, first->text(0) + QString::fromStdString(Table().GetLine(
                                               "GI_AppInd_Model", CurrentModelType())));
    }
}

// The global scope qualifier calls the free function; without it the member would call itself.
bool indMain::IsNewerData(const cmcEeprom& image) {
    return ::IsNewerData(image);
}

// ---- Model types ----

ImagePackResult indMain::DetectModel(cmcEeprom& image) {
    // ChangeModel without asking switches to the model read from the image and leaves the image
    // itself in place, apart from the reloaded default. The image is then finalised against the
    // new default. The event is sent last, so listeners see the finished state. When the model is
    // already current, only the finalise and the event happen.
    ChangeModel(ModelTypeFromImage(image), false);
    const ImagePackResult result = FinaliseImage(image, FINALISE_TakenIn);
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(EV_ModelChanged);
    }
    return result;
}

// Nothing happens when the model is unchanged or the user cancels. Only a change the user chose
// replaces the current image with the new default, packs it, clears the modified flag and the file
// name, so the user starts a fresh document. A detected model keeps the image that was loaded.
void indMain::ChangeModel(ModelType model, bool ask) {
    if (model == CurrentModelType()) {
        return;
    }
    if (ask && platform::Boxes().Show(GetTextBlock(Table(), "GI_AppMess_ChangeModel"), AppTitle(),
                                      platform::BoxIcon::Warning,
                                      platform::BoxButtons::OkCancel) != platform::BoxAnswer::Ok) {
        return;
    }
    SetModelType(model);
    LoadInitialFile(model);
    UnpackImage(DefaultImage(), model, UNPACK_Reset);
    if (ask) {
        CurrentImage().Assign(DefaultImage());
        PackImage();
        ClearModified();
        SetFileName("");
    }
    BuildTree();
}

void indMain::ChooseModel(ModelType model) {
    ChangeModel(model, true);
}

// The int mode from the host interface is cast back to FinaliseMode. The image is checked against
// this model's default image.
ImagePackResult indMain::FinaliseImage(cmcEeprom& image, int mode) {
    return ::FinaliseImage(image, DefaultImage(), CurrentModelType(),
                           static_cast<FinaliseMode>(mode));
}

// Every check run is followed by refreshes of the bank marks and the bank title.
void indMain::RunWarningChecks(int* errors, int* warnings) {
    cuiMain::RunWarningChecks(errors, warnings);
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Post(EV_RefreshBankMarks);
        bus->Post(EV_BankTitle);
    }
}

// AcceptIds writes the result code through the pointer even though the caller sees a reference.
bool indMain::CheckFileHeader(int id1, int id2, int& code) {
    return clonefile::AcceptIds(id1, id2, &code);
}

AddressRangeList indMain::GetAddressRanges(int kind) {
    return ::GetAddressRanges(kind);
}

// ---- The tree in step with the model type ----

void indMain::OnModelChangedThunk(void* data, const cmcEvent& event) {
    // The bus calls one plain function for every event, so events other than EV_ModelChanged are
    // ignored here. The data pointer is the window registered in the constructor.
    if (event.type == EV_ModelChanged) {
        static_cast<indMain*>(data)->OnModelChanged();
    }
}

void indMain::OnModelChanged() {
    iuiTree* tree = Tree();
    // Before the tree and its view exist, for example before BuildWindow, there is nothing to
    // update.
    if (!tree || !tree->View()) {
        return;
    }
    const cmcCellObj* selected = tree->GetSelectedCell();
    // The option text of the selected cell is remembered. No selection or no text counts as an
    // empty string, so a cell with text selected afterwards always counts as changed.
    const std::string before = selected ? selected->optionText.value_or("") : std::string();
    ApplyModelFilters();
    AddBankBranch();
    selected = tree->GetSelectedCell();
    QTreeWidgetItem* current = tree->View()->currentItem();
    // If the selected cell now shows a different option text, the node after the current one by
    // absolute index becomes current. Nothing moves when there is no such node.
    if (selected && current && selected->optionText.value_or("") != before) {
        if (QTreeWidgetItem* next = tree->NodeAt(tree->AbsoluteIndex(current) + 1)) {
            tree->View()->setCurrentItem(next);
        }
    }
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(EV_BankTitle);
    }
}

// Each FilterTree call is made for a flag whose condition the current state fails. A PMR type
// filters the LMR-only nodes and any other type the PMR-only ones; the Vask nodes stay only for
// MT_VaskPmr, the MDC nodes only for MDC types, and the maker nodes only in maker mode.
void indMain::ApplyModelFilters() {
    const ModelType model = CurrentModelType();
    if (!InMakerMode()) {
        FilterTree(kFlagMakerOnly);
    }
    FilterTree(IsPmrType(model) ? kFlagLmrOnly : kFlagPmrOnly);
    if (model != MT_VaskPmr) {
        FilterTree(kFlagVaskOnly);
    }
    if (!IsMdcType(model)) {
        FilterTree(kFlagMdcOnly);
    }
}

// The channel node gets the bank operation and one node per bank, each named by its label.
void indMain::AddBankBranch() {
    iuiTree* tree = Tree();
    QTreeWidgetItem* channels = tree->FindNode("GI_Sheet_Memory_CH_Top");
    if (!channels) {
        return;
    }
    // The children are cleared first, so repeated model changes do not pile up bank nodes.
    tree->ClearChildren(channels);
    tree->AddNode(channels, Table().GetLine("GI_Tree_Branch_Mch_BankOperation", 0));
    const std::string format = Table().GetLine("GI_Tree_Branch_Mch_Bank", 0);
    cmcEvMan* bus = CurrentEvMan();
    for (int bank = 0; bank < layout::kBankCount; ++bank) {
        // The table's format must hold conversions that match the channel sheet token and the bank
        // number, in that order. Lines longer than the 512-byte buffer are cut off by snprintf.
        std::array<char, 512> line{};
        std::snprintf(line.data(), line.size(), format.c_str(),
                      ChannelSheetToken(CurrentModelType()), bank);
        tree->AddNode(channels, line.data());
        if (bus) {
            // Each bank's label, read from the current image, is posted under the bank's index,
            // from 0 to layout::kBankCount - 1.
            bus->PostText(EV_RenameBank, 0, bank, FormatBankLabel(CurrentImage(), bank));
        }
    }
}

// ---- Maker mode ----

platform::BoxAnswer indMain::ConfirmMakerMode() {
    return platform::Boxes().Show(GetTextBlock(Table(), "GI_Mess_Maker_Caution"), AppTitle(),
                                  platform::BoxIcon::Warning, platform::BoxButtons::OkCancel);
}

void indMain::EnterMakerMode() {
    // When already in maker mode, the method returns without showing the caution box again.
    if (InMakerMode() || ConfirmMakerMode() != platform::BoxAnswer::Ok) {
        return;
    }
    // The mode is set before the tree is rebuilt. The panel text is read before AddMakerPanel,
    // because that method measures it.
    SetMakerMode();
    BuildTree();
    makerPanelText_ = Table().GetLine("GI_StatusPanel_Maker", 0);
    AddMakerPanel();
    // The menus show the maker's entries (the MDC model types) from now on.
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(EV_RefreshCommands);
    }
}

// The maker panel takes the place of the last panel, which moves one place right.
void indMain::AddMakerPanel() {
    cuiStatusBar* bar = StatusBar();
    if (!bar) {
        return;
    }
    // With 3 panels, the maker panel gets index 2 and the old panel 2 moves to 3. The stored index
    // is what DrawStatusPanel compares against.
    makerPanel_ = bar->PanelCount() - 1;
    InsertStatusPanel(makerPanel_);
    const QFontMetrics metrics(bar->font());
    // The width is the text's advance plus that of "XX" as a margin.
    bar->PanelAt(makerPanel_) = {
        metrics.horizontalAdvance(QString::fromStdString(makerPanelText_)) +
            metrics.horizontalAdvance(QStringLiteral("XX")),
        true};
    // The first panel's width is recomputed, because a new panel now takes space.
    LayoutStatusBar();
}

void indMain::OnKeyChar(char ch) {
    cuiMain::OnKeyChar(ch);
    // The base sees every key first. Maker mode starts when makerWord_ reports the word complete.
    if (makerWord_.Take(ch)) {
        EnterMakerMode();
    }
}

// ---- Status bar ----

void indMain::LayoutStatusBar() {
    cuiStatusBar* bar = StatusBar();
    if (!bar) {
        return;
    }
    int others = 0;
    for (int i = 1; i < bar->PanelCount(); ++i) {
        others += bar->PanelAt(i).width;
    }
    // The first panel takes whatever the other panels leave, with a floor of kStatusPanelMinimum.
    // A 600-pixel bar with 350 pixels of other panels gives it 250; with 550 pixels it still gets
    // 100 and the panels overflow.
    bar->PanelAt(0).width = std::max(bar->width() - others, kStatusPanelMinimum);
    bar->update();
}

void indMain::DrawStatusPanel(QPainter& painter, int panel, const QRect& rect) {
    if (panel != makerPanel_) {
        cuiMain::DrawStatusPanel(painter, panel, rect);
        return;
    }
    painter.fillRect(rect, ToQColor(kMakerPanelColour));
    painter.setPen(ToQColor(kMakerTextColour));
    painter.setFont(StatusBar()->font());
    const QString text = QString::fromStdString(makerPanelText_);
    const QFontMetrics metrics = painter.fontMetrics();
    // The text is centred: x is left + (width - text width) / 2. The baseline y is top + (height -
    // font height) / 2 + ascent; with a height of 20, a font height of 14 and an ascent of 11,
    // that is top + 14.
    const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(x, y), text);
}

// ---- Clone commands ----

void indMain::CloneRead() {
    // The commands exist only after BuildWindow, so earlier menu calls do nothing.
    if (cloneCommands_) {
        cloneCommands_->CloneRead();
    }
}

void indMain::CloneWrite() {
    if (cloneCommands_) {
        cloneCommands_->CloneWrite();
    }
}

void indMain::CloneInfo() {
    if (cloneCommands_) {
        cloneCommands_->CloneInfo();
    }
}

// ---- Help ----

int indMain::GetHelpContext(const cmcCellObj& cell) {
    return FindHelpContext(cell.item, CurrentImage(), CurrentModelType(), ChoiceLists(),
                           HelpTable());
}

cuiHelpWindow& indMain::OpenHelpWindow() {
    // The help window is created once, on first use, and reused afterwards. The file path joins
    // the data directory and the table's file name directly, with no separator added.
    if (!helpWindow_) {
        const std::string file =
            platform::ProgramDataDir() + Table().GetLine("GI_Sys_MyHelpFile", 0);
        helpWindow_ = new cuiHelpWindow(file, QString::fromStdString(AppTitle() + " Help"), Form());
    }
    return *helpWindow_;
}

void indMain::ShowHelpContents() {
    OpenHelpWindow().ShowContents();
}

void indMain::ShowContextHelp(const cmcCellObj& cell) {
    OpenHelpWindow().ShowContext(GetHelpContext(cell));
}
