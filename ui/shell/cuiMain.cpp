/*
 * Builds and drives the main window of the cloning program. The constructor binds the text tables,
 * creates the heartbeat task and joins the event bus. BuildWindow lays out the status bar, menu,
 * tool bar, splitter panels and tree, then shows the form, and the destructor takes these parts
 * down in a fixed order. OpenSheet and CloseSheet keep each sheet's cursor and scroll place in the
 * history, and requests made from inside a sheet wait in pendingSpec_. The 50 ms heartbeat carries
 * deferred sheet opening, the delayed warning check and print jobs, and it stops itself when none
 * is waiting, so whatever adds such work must call WakeHeartbeat.
 */
#include "ui/shell/cuiMain.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/CurrentEvMan.h"
#include "common/GetTextBlock.h"
#include "common/cmcEvMan.h"
#include "common/cmcEvent.h"
#include "common/cmcGTex.h"
#include "common/cmcHelpGTex.h"
#include "common/cmcTask.h"
#include "platform/MessageBox.h"
#include "platform/ProgramInfo.h"
#include "platform/qt/DocumentFolder.h"
#include "radio/cells/CellCodes.h"
#include "radio/cells/cmcCellObj.h"
#include "radio/clone/file/CloneFileResult.h"
#include "radio/host/PortNumber.h"
#include "radio/host/indEnviron.h"
#include "radio/image/ImageLayout.h"
#include "radio/memmap/BankChannelEdits.h"
#include "radio/memmap/WarningChecks.h"
#include "radio/memmap/indActiveCell.h"
#include "radio/memmap/indChannelEdit.h"
#include "radio/packing/ImageCheck.h"
#include "radio/sheet/SheetSelector.h"
#include "ui/dialogs/cuiAboutBox.h"
#include "ui/dialogs/cuiComSelDialog.h"
#include "ui/dialogs/cuiInformation.h"
#include "ui/sheet/SheetFactory.h"
#include "ui/sheet/cuiSheet.h"
#include "ui/sheet/iuiTree.h"
#include "ui/shell/TForm1.h"
#include "ui/shell/cuiPrintHost.h"
#include "ui/shell/indCloneHost.h"
#include "ui/widgets/cuiMenu.h"
#include "ui/widgets/cuiStatusBar.h"
#include "ui/widgets/cuiToolBar.h"

namespace {

// The tick period in milliseconds; WakeHeartbeat restores this interval.
constexpr int kHeartbeatMs = 50;
// The quiet time after the last change before the warning check may run.
constexpr int kWarningDelayMs = 250;
// The handle width and the two minimum widths below bound how wide the tree may start.
constexpr int kSplitterWidth = 3;
constexpr int kTreeMinimumWidth = 8;
constexpr int kSheetMinimumWidth = 100;
constexpr int kPanelBevel = 2;
// Panel indices that DrawStatusPanel and UpdatePortPanel select by.
constexpr int kStatusPanel = 0;
constexpr int kPortPanel = 1;  // the maker panel, when there is one, comes after it

// A sunken frame whose layout margins equal the bevel, so its child sits inside the frame line.
// TreePanelWidth adds these margins back when it fits the tree.
QFrame* MakePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setLineWidth(kPanelBevel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kPanelBevel, kPanelBevel, kPanelBevel, kPanelBevel);
    layout->setSpacing(0);
    return panel;
}

}  // namespace

// host_ is built before files_, which takes it three times as different interfaces. printHost_ is
// likewise built before print_. The header's member order keeps both sequences.
cuiMain::cuiMain(std::string modelString, int imageSize, indEnviron& settings, cmcGTex& table,
                 cmcHelpGTex& help, const ItemRegistry& rows)
    : imageSize_(imageSize),
      settings_(settings),
      table_(table),
      help_(help),
      rows_(rows),
      host_(std::make_unique<indCloneHost>(*this)),
      files_(*host_, *host_, *host_, table, settings,
             platform::qt::DocumentFolder(settings.currentFolder)),
      popups_(table, rows),
      printHost_(std::make_unique<cuiPrintHost>(*this)) {
    const std::string data = platform::ProgramDataDir();
    table_.SetFileName(data + modelString + ".OVL");
    help_.SetFileName(data + modelString + "H.OVL");
    // The working image gets the model's size and the default image copies it; StartDocument fills
    // them later.
    image_.Resize(imageSize_);
    defaultImage_.Assign(image_);
    heartbeat_ = new cmcTask;
    // The task only calls OnTick. It does not tick until BuildWindow gives it an interval.
    heartbeat_->SetHandler([this](cmcTask*) { OnTick(); });
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->AddListener(&cuiMain::OnEventThunk, this);
    }
    InstallShell(this);
    // A qualified call, so this class's version runs even though the function is virtual.
    cuiMain::SetModelConstants();
}

cuiMain::~cuiMain() {
    // The activation connection and the sheets' pointer to inactive_ are dropped first, so nothing
    // writes to the flag while the object goes.
    QObject::disconnect(activation_);
    cuiSheet::SetInactiveFlag(nullptr);
    cmcTask::Dispose(heartbeat_);
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->RemoveListener(&cuiMain::OnEventThunk, this);
    }
    // The debug windows close before the images they show, which are members destroyed after this
    // body.
    debug_.CloseAll();
    // The open sheet goes first, as the tree going would hand it the focus; the tool bar goes
    // before the menu. The shell stays until they are all gone, as the sheet's cells need it.
    sheet_.reset();
    tree_.reset();
    toolBar_.reset();
    menu_.reset();
    InstallShell(nullptr);
}

void cuiMain::OnEventThunk(void* data, const cmcEvent& event) {
    static_cast<cuiMain*>(data)->OnEvent(event);
}

void cuiMain::SetModelConstants() {
    // The base controller has no model. A model's override passes its own file ids, which
    // CheckFileHeader compares.
    SetConstants(0, 0);
}

// ---- Building the window ----

void cuiMain::BuildWindow(TForm1* form, const cuiImageList& treeImages,
                          const cuiImageList& barImages) {
    // The saved model type passes through ClampModelType and is written back, so an out-of-range
    // type is replaced before the document starts from it.
    SetModelType(CurrentModelType());
    StartDocument();
    form_ = form;
    treeImages_ = &treeImages;
    // A zero or negative percentage keeps the sheets' default font size.
    if (settings_.fontSizePercentage > 0) {
        cuiSheet::SetViewFontPercentage(settings_.fontSizePercentage);
    }
    // The status bar first: the tool bar's and the tree's views start the accessibility
    // bridge, which waits for the session bus, and the bar's work can be done meanwhile.
    BuildStatusBar();
    BuildParts(barImages);
    BuildPanels();
    BuildTree();
    // The saved (or fitted) tree width, but never so wide that the sheet beside it loses its room.
    const int widestTree =
        std::max(kTreeMinimumWidth, form_->width() - kSplitterWidth - kSheetMinimumWidth);
    const int treeWidth = std::clamp(TreePanelWidth(), kTreeMinimumWidth, widestTree);
    // The sheet side gets the rest of the form, but never less than 1.
    splitter_->setSizes({treeWidth, std::max(form_->width() - treeWidth, 1)});
    form_->onShow = [this] { OnFormShow(); };
    form_->onCloseQuery = [this](bool& canClose) { OnFormCloseQuery(canClose); };
    form_->onClose = [this] { OnFormClose(); };
    WatchActivation();
    // Ends the program when the model's image is smaller than the layout needs.
    SelfCheck();
    // Ticks may arrive before the form is visible; OpenPendingSheet waits until it is.
    heartbeat_->SetInterval(kHeartbeatMs);
    form_->show();
}

// The application's activation events: the program's windows all inactive means the user went
// to another program.
void cuiMain::WatchActivation() {
    cuiSheet::SetInactiveFlag(&inactive_);
    activation_ = QObject::connect(qApp, &QGuiApplication::applicationStateChanged,
                                   [this](Qt::ApplicationState state) {
                                       // Every state other than active counts as leaving the
                                       // program, including hidden and suspended.
                                       if (state == Qt::ApplicationActive) {
                                           OnAppActivate();
                                       } else {
                                           OnAppDeactivate();
                                       }
                                   });
}

// The model type's initial image, with its working tables reset, is the default image and
// the start of the document.
void cuiMain::StartDocument() {
    // The order matters. The initial file fills the default image, unpacking with reset restores
    // its tables, and the working image copies it and is packed. Only then is the modified flag
    // cleared, so the fresh document counts as unchanged.
    LoadInitialFile(CurrentModelType());
    UnpackImage(defaultImage_, CurrentModelType(), UNPACK_Reset);
    image_.Assign(defaultImage_);
    PackImage();
    ClearModified();
    CloseSheet();
    // The snapshot starts as the default image, so the first debug compare lists every change
    // since the document began.
    compareSnapshot_.Assign(defaultImage_);
}

void cuiMain::BuildParts(const cuiImageList& barImages) {
    menu_ = std::make_unique<cuiMenu>(form_, form_->menuBar(), table_, "GI_Menu_Main",
                                      cuiMenu::ClickHandler(), rows_);
    menu_->Build();
    toolBar_ = std::make_unique<cuiToolBar>(form_, table_, "GI_ToolBar_Main", barImages, rows_);
    toolBar_->Build();
    toolBar_->SetVisible(settings_.toolBarVisible != 0);
    if (cmcEvMan* bus = CurrentEvMan()) {
        // This runs after the menu and tool bar are built, so the refresh reaches both. OnEvent
        // also updates the port panel then, since the status bar already exists.
        bus->Send(EV_RefreshCommands);
    }
}

void cuiMain::BuildPanels() {
    splitter_ = new QSplitter(Qt::Horizontal, form_);
    splitter_->setHandleWidth(kSplitterWidth);
    // Neither child can collapse, and only the sheet stretches, so resizing the window changes
    // only the sheet's width.
    splitter_->setChildrenCollapsible(false);
    splitter_->setOpaqueResize(true);
    treePanel_ = MakePanel(splitter_);
    treePanel_->setMinimumWidth(kTreeMinimumWidth);
    sheetPanel_ = MakePanel(splitter_);
    splitter_->addWidget(treePanel_);
    splitter_->addWidget(sheetPanel_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    form_->setCentralWidget(splitter_);
}

// The width chosen last; at the first start the tree's longest name, within half the window.
int cuiMain::TreePanelWidth() const {
    // Any stored width other than the fit marker is returned as it is. So is the marker itself
    // while there is no tree yet; BuildWindow's clamp then bounds it.
    if (settings_.splitter != indEnviron::kSplitterFitsTree || !tree_) {
        return settings_.splitter;
    }
    const QMargins layout = treePanel_->layout()->contentsMargins();
    // A tree needing 150, with a frame width of 2 and margins of 2 on each side, gives 150+4+4 =
    // 158. On an 800-wide form the limit is 400.
    const int fitting =
        tree_->FittingWidth() + 2 * treePanel_->frameWidth() + layout.left() + layout.right();
    return std::min(fitting, form_->width() / 2);
}

void cuiMain::BuildStatusBar() {
    statusBar_ = new cuiStatusBar(form_);
    statusBar_->AddPanel({0, true});
    InsertStatusPanel(kStatusPanel);
    statusBar_->PanelAt(1) = {statusBar_->minimumHeight(), false};
    InsertStatusPanel(kPortPanel);
    statusBar_->PanelAt(kPortPanel) = {0, true};
    statusBar_->SetOnResize([this] { LayoutStatusBar(); });
    statusBar_->SetOnDrawPanel([this](QPainter& painter, int panel, const QRect& rect) {
        DrawStatusPanel(painter, panel, rect);
    });
    form_->setStatusBar(statusBar_);
    // Sets the port panel's width from its text now that the bar is in the form.
    UpdatePortPanel();
}

// The port panel is as wide as its text, which follows the port chosen and its device; the
// whole bar is repainted.
void cuiMain::UpdatePortPanel() {
    // It may be called before the bar exists, for instance by a command refresh; it then does
    // nothing.
    if (!statusBar_) {
        return;
    }
    // SetPortText keeps the text for drawing and returns its width. That width becomes the panel's
    // width before the layout hook runs.
    statusBar_->PanelAt(kPortPanel).width = statusPanels_.SetPortText(
        PortText(table_.GetLine("GI_StatusPanel_Port", 0), settings_.portNumber), *statusBar_);
    LayoutStatusBar();
    statusBar_->update();
}

void cuiMain::SelfCheck() {
    // imageSize_ is the image size given at construction. The program stops when it is below the
    // size the layout addresses.
    if (imageSize_ < layout::kImageSize) {
        platform::Fatal("Self Check Error.\nEEPROM Map is too large.");
    }
}

void cuiMain::BuildTree() {
    // The old tree goes before the new one is made on the same panel.
    tree_.reset();
    tree_ =
        std::make_unique<iuiTree>(treePanel_, table_, std::string("GI_Tree_Main"), *treeImages_);
    QTreeWidget* view = tree_->View();
    // The view stays hidden while it is built and its warning marks are set.
    view->hide();
    tree_->Build();
    QObject::connect(view, &QTreeWidget::itemExpanded, view, [this] { OnTreeExpandCollapse(); });
    QObject::connect(view, &QTreeWidget::itemCollapsed, view, [this] { OnTreeExpandCollapse(); });
    tree_->SetChangeDelay(cuiTree::ReadChangeDelay(table_));
    tree_->SetOnChange([this](QTreeWidgetItem* node) { OnTreeChange(node); });
    RunWarningChecks(nullptr, nullptr);
    // Drops any sheet left from the previous tree before the new tree shows.
    CloseSheet();
    view->show();
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(EV_ModelChanged);
    }
    // Making the first node current goes through the tree's change handling, which leads to
    // OnTreeChange.
    view->setCurrentItem(tree_->NodeAt(0));
}

void cuiMain::FilterTree(int k) {
    if (tree_) {
        tree_->FilterByFlag(k);
    }
}

void cuiMain::OnTreeChange(QTreeWidgetItem* node) {
    cmcCellObj* cell = cuiTree::CellOf(node);
    // Nodes without a cell are ignored. A node whose option text names the open sheet does
    // nothing, so reselecting it keeps the sheet's place. Otherwise the node's cell runs as if
    // Enter were pressed on it.
    if (cell && (!sheet_ || sheetSpec_ != cell->optionText.value_or(std::string()))) {
        RunCellKey(cell, kKeyEnter, rows_);
    }
}

void cuiMain::OnTreeExpandCollapse() {
    RunWarningChecks(nullptr, nullptr);
}

// ---- Image checks and the initial file ----

int cuiMain::CheckImage(const cmcEeprom& image, bool full) {
    // Judges the given image against the working image through the free function of the same name.
    return ::CheckImage(image, image_, full);
}

void cuiMain::LoadInitialFile(ModelType model) {
    defaultImage_.Resize(imageSize_);
    files_.LoadInitialFile(model, defaultImage_);
}

bool cuiMain::CheckFileHeader(int id1, int id2, int& code) {
    // The model code is checked before the second id. With model code 5 and second id 2, ids (4,2)
    // give TOV_Model and (5,3) give TOV_Extra.
    code = id1 != modelCode_ ? TOV_Model : id2 != secondId_ ? TOV_Extra : TOV_Ok;
    return code == TOV_Ok;
}

AddressRangeList cuiMain::GetAddressRanges(int) {
    return {{0, layout::kRadioPartLast}, {1, 0}};
}

// ---- Warning checks ----

void cuiMain::RestartWarningCheck() {
    // Each call restarts the same timeout, so a burst of changes runs one check after the last
    // change. The heartbeat is woken so it notices when the time runs out.
    if (!warningTimeout_) {
        warningTimeout_.emplace();
    }
    warningTimeout_->Start(kWarningDelayMs);
    WakeHeartbeat();
}

void cuiMain::RunWarningChecks(int* errors, int* warnings) {
    WarningCheckLists lists;
    // Without a tree nothing is checked, and both counts come out 0.
    if (tree_) {
        lists = RunWarningCheckList(table_, CurrentModelType(), form_, rows_);
        // The tree is marked only when the list reports a last names sheet.
        if (lists.lastNamesSheet) {
            tree_->MarkWarningChecks(lists.warnings, lists.errors);
        }
    }
    if (errors) {
        *errors = static_cast<int>(lists.errors.size());
    }
    if (warnings) {
        *warnings = static_cast<int>(lists.warnings.size());
    }
}

// ---- Sheets ----

std::unique_ptr<cuiSheet> cuiMain::CreateSheet(QWidget* parent, const std::string& spec) {
    // A spec such as "[style]name,arguments" is split. The style word picks the sheet's class, the
    // name selects its definition, and the arguments go to the new sheet.
    const SheetSelector selector = SplitSheetSpec(spec);
    std::unique_ptr<cuiSheet> sheet =
        MakeSheetOfStyle(selector.style, parent, table_, selector.name, treeImages_);
    sheet->SetArgs(selector.args);
    sheet->SetCellHandler(CellDispatcher());
    return sheet;
}

cuiSheet::CellHandler cuiMain::CellDispatcher() const {
    // Each handler holds its own indActiveCell over the rows inside the lambda. The lambda is
    // mutable because dispatching uses that object as non-const.
    return [dispatcher = indActiveCell(rows_)](cmcCellCapsule& capsule, int notify) mutable {
        return dispatcher.DispatchItem(capsule, notify);
    };
}

void cuiMain::OpenSheet(const std::string& spec) {
    // Closing first saves the previous sheet's place and whether its grid had the focus.
    CloseSheet();
    sheet_ = CreateSheet(sheetPanel_, spec);
    sheetSpec_ = spec;
    // A sheet opened before gets back its cursor and scroll place from the history.
    if (const SheetPosition* saved = history_.Find(sheet_->GetName())) {
        sheet_->SetSavedPosition(saved->col, saved->row, saved->leftCol, saved->topRow);
    }
    sheet_->Show();
    cuiGrid* grid = sheet_->Grid();
    // The grid takes the focus only if the user was last in a sheet rather than the tree, and only
    // if the grid is enabled.
    if (sheetFocus_ && grid && grid->isEnabled()) {
        grid->setFocus();
    } else if (tree_ && tree_->View()) {
        tree_->View()->setFocus();
    }
}

void cuiMain::OpenSheet(const std::string& spec, bool fromOpenSheet) {
    if (fromOpenSheet) {
        // A request from inside the open sheet must not delete that sheet, so the spec waits for
        // the next tick.
        pendingSpec_ = spec;
        WakeHeartbeat();
        return;
    }
    OpenSheet(spec);
}

bool cuiMain::ClosePopups() {
    if (cmcEvMan* bus = CurrentEvMan()) {
        bus->Send(EV_ClosePopups);
    }
    // The bus asks open editors to close. A sheet editor still showing afterwards means the cell
    // refused its text.
    return !sheet_ || !sheet_->EditorShowing();
}

void cuiMain::CloseSheet() {
    if (!sheet_) {
        return;
    }
    const cuiGrid* grid = sheet_->Grid();
    // Only a sheet with a visible grid saves its place and focus; otherwise the history and
    // sheetFocus_ stay as they were.
    if (grid && grid->isVisible()) {
        const cuiGridCoord current = sheet_->CurrentCell();
        history_.Put(
            {sheet_->GetName(), current.col, current.row, grid->LeftCol(), grid->TopRow()});
        const QWidget* focused = form_ ? form_->focusWidget() : nullptr;
        // Without a tree, the sheet counts as having had the focus.
        sheetFocus_ = !tree_ || focused != tree_->View();
    }
    sheet_.reset();
    sheetSpec_.clear();
    // With no sheet open, the next tick opens one again, which ReloadSheet relies on.
    WakeHeartbeat();
}

void cuiMain::OpenPendingSheet() {
    // The heartbeat keeps calling this while no sheet is open, so it simply waits for the form to
    // show.
    if (!form_ || !form_->isVisible()) {
        return;
    }
    if (tree_) {
        // The tree's selected node decides which sheet opens. Without a tree, the history's head
        // entry is opened by its name.
        RunCellKey(tree_->GetSelectedCell(), kKeyEnter, rows_);
    } else if (const SheetPosition* head = history_.Head()) {
        OpenSheet(head->name);
    }
}

void cuiMain::SetFontSize(int percent) {
    settings_.fontSizePercentage = percent;
    cuiSheet::SetViewFontPercentage(percent);
    // The reload only closes the sheet; the next tick builds it again at the new size.
    ReloadSheet();
}

void cuiMain::ToggleToolBar() {
    settings_.toolBarVisible = settings_.toolBarVisible ? 0 : 1;
    if (toolBar_) {
        toolBar_->SetVisible(settings_.toolBarVisible != 0);
    }
}

// ---- Dialogs ----

void cuiMain::SelectComPort() {
    cuiComSelDialog dialog(form_, table_, settings_.portNumber);
    // Only OK refreshes the commands and, through OnEvent, the port panel.
    if (dialog.exec() == QDialog::Accepted) {
        if (cmcEvMan* bus = CurrentEvMan()) {
            bus->Send(EV_RefreshCommands);
        }
    }
}

void cuiMain::ShowCloneInformation(const CloneIdentityBlock& block) {
    // The block is kept first, since the new window's cells read it through CloneInformation.
    cloneInformation_ = block;
    new cuiInformation(form_, table_.GetLine("GI_Sys_AppTitle", 0), table_, "GI_Sheet_CloneInfo",
                       "", treeImages_, CellDispatcher());
}

// ---- Document and file commands ----

void cuiMain::UpdateTitle() {
    if (!form_) {
        return;
    }
    form_->setWindowTitle(
        QString::fromStdString(files_.TitleName() + " - " + table_.GetLine("GI_Sys_AppTitle", 0)));
}

void cuiMain::PackImage() {
    ::PackImage(image_, CurrentModelType());
}

void cuiMain::RunChannelListEdit(cmcCellCapsule& capsule, datCh& record, int first, int last,
                                 const BankSpan& bank) {
    ChannelEditCommand(*this, clipboard_, capsule, record, first, last, bank);
}

platform::BoxAnswer cuiMain::ConfirmMakerWrite() {
    return platform::Boxes().Show(GetTextBlock(table_, "GI_Mess_Maker_WriteCaution"),
                                  table_.GetLine("GI_Sys_AppTitle", 0), platform::BoxIcon::Warning,
                                  platform::BoxButtons::OkCancel);
}

void cuiMain::CloseMainWindow() {
    if (form_) {
        form_->close();
    }
}

// ---- Form events ----

void cuiMain::OnFormShow() {
    UpdateTitle();
}

void cuiMain::OnFormCloseQuery(bool& canClose) {
    // While the form takes no input, closing is refused.
    if (!form_->IsFormEnabled()) {
        canClose = false;
        return;
    }
    // With unsaved changes, Cancel keeps the window open. Yes saves first, and No lets the changes
    // go.
    if (ConfirmDiscard(false) == platform::BoxAnswer::Cancel) {
        canClose = false;
        return;
    }
    // The window place and tree width are stored only when the form reports a restored place.
    if (const std::optional<WindowRect> place = form_->RestoredPlace()) {
        settings_.windowLeft = place->left;
        settings_.windowTop = place->top;
        settings_.windowWidth = place->width;
        settings_.windowHeight = place->height;
        settings_.splitter = treePanel_->width();
    }
}

void cuiMain::OnFormClose() {
    // The heartbeat stops and the sheet and tree go while the form still exists. With form_ null
    // afterwards, WakeHeartbeat and the commands that check form_ do nothing.
    heartbeat_->SetInterval(-1);
    sheet_.reset();
    sheetSpec_.clear();
    tree_.reset();
    form_->onShow = nullptr;
    form_->onCloseQuery = nullptr;
    form_->onClose = nullptr;
    form_ = nullptr;
}

// ---- Heartbeat ----

void cuiMain::OnTick() {
    if (pendingSpec_) {
        // The spec is copied and cleared before opening, so a request made while opening waits for
        // the next tick.
        const std::string spec = *pendingSpec_;
        pendingSpec_.reset();
        OpenSheet(spec);
    }
    // Whenever no sheet is open, including after CloseSheet or ReloadSheet, one is sought from the
    // tree or the history.
    if (!sheet_) {
        OpenPendingSheet();
    }
    RunWarningCheckIfDue();
    // A running print job gets its turn on each tick.
    if (print_.Active()) {
        print_.Tick();
    }
    // With nothing left to do the heartbeat sleeps until something wakes it, so an idle
    // program costs nothing.
    if (!pendingSpec_ && sheet_ && !warningTimeout_ && !print_.Active()) {
        // A sheet that still could not open, for example while the form is hidden, keeps the
        // heartbeat running.
        heartbeat_->SetInterval(-1);
    }
}

void cuiMain::WakeHeartbeat() {
    // A negative interval means stopped. A running heartbeat is left alone so its timing is not
    // reset, and nothing wakes once the form has closed.
    if (form_ && heartbeat_->GetInterval() < 0) {
        heartbeat_->SetInterval(kHeartbeatMs);
    }
}

void cuiMain::RunWarningCheckIfDue() {
    // The check runs only once the timeout has run out. The timeout is dropped first, which lets
    // OnTick put the heartbeat to sleep.
    if (!warningTimeout_ || warningTimeout_->Remaining() != 0) {
        return;
    }
    warningTimeout_.reset();
    RunWarningChecks(nullptr, nullptr);
    if (cmcEvMan* bus = CurrentEvMan()) {
        // Posted rather than sent, for the image debug window to redraw.
        bus->Post(EV_RedrawEeDebug);
    }
}

// ---- Event listener ----

void cuiMain::OnEvent(const cmcEvent& event) {
    // Only the listed types are handled; every other event falls through.
    cmcEvMan* bus = CurrentEvMan();
    switch (event.type) {
        case EV_RefreshCommands:
            // One refresh command fans out to the menu and tool bar and resizes the port panel.
            bus->Send(EV_RefreshMenu);
            bus->Send(EV_RefreshToolBar);
            UpdatePortPanel();
            break;
        case EV_ShowAbout:
            if (form_) {
                // The about box passes the characters typed in it to OnKeyChar, which a model may
                // override.
                new cuiAboutBox(form_, table_, [this](char ch) { OnKeyChar(ch); });
            }
            break;
        case EV_StatusText:
            ShowStatusText(event);
            break;
        case EV_OpenDebugWindow:
            if (form_) {
                debug_.OpenEventWindow(form_);
            }
            break;
        case EV_OpenEeDebugWindow:
            if (form_) {
                debug_.OpenImageWindow(form_, treeImages_);
            }
            break;
        case EV_DebugCompare:
            ShowDebugCompare();
            break;
        case EV_TakeCompareSnapshot:
            // Takes the working image now, so a later compare lists the bytes changed since.
            compareSnapshot_.Assign(image_);
            break;
        case EV_InsertChannel:
        case EV_DeleteChannel:
            RunChannelEvent(*this, event);
            break;
        default:
            break;
    }
}

void cuiMain::ShowDebugCompare() {
    if (!form_ || !treePanel_) {
        return;
    }
    // The compare window is placed over the tree panel, in screen coordinates.
    debug_.ShowCompare(form_, QRect(treePanel_->mapToGlobal(QPoint(0, 0)), treePanel_->size()));
}

void cuiMain::ShowStatusText(const cmcEvent& event) {
    statusPanels_.TakeStatusText(event);
    // A status text comes with every move in a sheet: the port's device (an adapter plugged in
    // meanwhile) is looked at again with it.
    UpdatePortPanel();
}

// ---- Status bar ----

void cuiMain::DrawStatusPanel(QPainter& painter, int panel, const QRect& rect) {
    // Other panels are left undrawn here; a model may draw them in its override.
    if (panel == kPortPanel) {
        statusPanels_.DrawPort(painter, rect, *statusBar_);
    } else if (panel == kStatusPanel) {
        statusPanels_.DrawStatus(painter, rect, *statusBar_);
    }
}

// ---- Printing ----
