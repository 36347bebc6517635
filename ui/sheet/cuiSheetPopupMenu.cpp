/*
 * Keeps one QMenu on the grid in step with the menu section of the current cell. Follow notices a
 * move to a cell that names another section and calls Rebuild, which swaps the cuiMenu that fills
 * the menu and asks the event bus to rebuild the Edit menu's sub-menu over it. Attach must run
 * first, since Follow, ShowAtCell and Rebuild use the grid and menu it sets. Item clicks come back
 * through OnItemClick and run the current cell. AnswerCellQuery hands the bus a copy of the
 * current cell when a query names this menu.
 */
#include "ui/sheet/cuiSheetPopupMenu.h"

#include <QCursor>
#include <QMenu>

#include "common/CurrentEvMan.h"
#include "ui/sheet/cuiSheetHost.h"
#include "ui/widgets/cuiMenu.h"

namespace {

constexpr int kEditMenuCommand = 17;  // the Edit menu mirrors the current cell's pop-up menu

}  // namespace

cuiSheetPopupMenu::cuiSheetPopupMenu(cuiSheetHost& sheet) : sheet_(sheet) {}

cuiSheetPopupMenu::~cuiSheetPopupMenu() = default;

void cuiSheetPopupMenu::Attach(cuiGrid* grid) {
    grid_ = grid;
    menu_ = new QMenu(grid);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A context-menu request is ignored while keyboard requests are not allowed.
    QObject::connect(grid, &QWidget::customContextMenuRequested, [this](QPoint) {
        if (keyboardRequest_) {
            ShowAtCell();
        }
    });
    QObject::connect(menu_, &QMenu::aboutToShow, [this] {
        const cuiGridCoord current = sheet_.CurrentCell();
        sheet_.OnCurrentCellChanged(current.col, current.row, false);
    });
}

void cuiSheetPopupMenu::Detach() {
    mirror_.reset();
}

void cuiSheetPopupMenu::ShowAtCursor() {
    menu_->popup(QCursor::pos());
}

void cuiSheetPopupMenu::ShowAtCell() {
    const cuiGridCoord current = sheet_.CurrentCell();
    const QRect rect = grid_->CellRect(current.col, current.row);
    // An empty rect means the cell is out of view, so the menu opens at the viewport's top-left
    // corner. Otherwise it opens just under the cell, because QRect::bottom() is the last row
    // inside the rect.
    const QPoint at = rect.isEmpty() ? QPoint(0, 0) : QPoint(rect.left(), rect.bottom() + 1);
    menu_->popup(grid_->viewport()->mapToGlobal(at));
}

void cuiSheetPopupMenu::Follow(int col, int row, bool forced) {
    const cuiGridCoord cell{col, row};
    const SheetCells& cells = sheet_.Cells();
    // The call does nothing when there is no grid, when the grid lacks the focus or when the cell
    // is outside the sheet. An unforced call for the cell handled last also does nothing: (3,5)
    // after (3,5) is dropped.
    if (!grid_ || !grid_->hasFocus() || !cells.InRange(col, row) ||
        (cell == lastHandled_ && !forced)) {
        return;
    }
    lastHandled_ = cell;
    const std::string* name = cells.At(col, row).cell.GetPopupMenuName();
    const bool same = name && *name == name_;
    // A cell with no section keeps the old menu unless forced; when forced, the menu is emptied. A
    // cell naming the current section rebuilds only when forced.
    if (forced || (name && !same)) {
        name_ = name ? *name : std::string();
        Rebuild(name);
    }
}

void cuiSheetPopupMenu::Rebuild(const std::string* name) {
    // The items leave the menu at once and go later: the one being clicked may be among them.
    if (mirror_) {
        mirror_->ClearItems(nullptr);
        mirror_.reset();
    }
    // The Edit menu's copy is cleared even when no new section follows. With no bus, only the
    // pop-up menu itself changes.
    cmcEvMan* bus = CurrentEvMan();
    if (bus) {
        bus->Send(EV_ClearSubMenu, 0, kEditMenuCommand);
    }
    if (!name) {
        return;
    }
    // The new mirror fills menu_ from the named section and sends item clicks to OnItemClick. Its
    // address then goes to the bus, so the Edit menu can be built from it.
    mirror_ = std::make_unique<cuiMenu>(grid_, menu_, sheet_.Table(), *name,
                                        [this](QAction* item) { OnItemClick(item); });
    mirror_->Build();
    if (bus) {
        bus->SendText(EV_BuildSubMenu, reinterpret_cast<intptr_t>(mirror_.get()), kEditMenuCommand,
                      *name);
    }
}

void cuiSheetPopupMenu::AnswerCellQuery(const cmcEvent& event) {
    const cuiGridCoord current = sheet_.CurrentCell();
    const SheetCells& cells = sheet_.Cells();
    // The query carries the menu's address in A. Queries about other menus get no answer here, and
    // neither does a current cell outside the sheet.
    if (!menu_ || event.A != reinterpret_cast<intptr_t>(menu_) ||
        !cells.InRange(current.col, current.row)) {
        return;
    }
    queryAnswer_.CopyFrom(cells.At(current.col, current.row).cell);
    CurrentEvMan()->Answer(reinterpret_cast<intptr_t>(&queryAnswer_), 0);
}

void cuiSheetPopupMenu::OnItemClick(QAction* item) {
    const cmcCellObj* cell = cuiMenu::CellOf(item);
    const cuiGridCoord current = sheet_.CurrentCell();
    // Actions with no cell behind them are ignored. The current cell is run with the item value of
    // the clicked action's cell.
    if (cell && sheet_.Cells().InRange(current.col, current.row)) {
        sheet_.RunCell(current.col, current.row, 0, cell->item);
    }
}
