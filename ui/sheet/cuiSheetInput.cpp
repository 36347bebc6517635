/*
 * Turns the grid's keys, mouse and focus changes into calls on the sheet (through cuiSheetHost)
 * and on its pop-up menu. Connect hands the grid lambdas that route each event to a handler here,
 * and Watch installs a filter that records why the focus last changed, so OnEnter and OnExit can
 * ignore menus taking the focus. The handlers keep state between events: the last modifiers (used
 * by Extending), whether a mouse button is held, the last press or release point (used by the
 * double click) and whether a right click owes a menu. A right click opens the menu in two steps:
 * the press decides whether the menu is due, and the release opens it.
 */
#include "ui/sheet/cuiSheetInput.h"

#include <QFocusEvent>

#include "radio/cells/cmcCellCapsule.h"
#include "radio/memmap/indChannelEdit.h"
#include "ui/sheet/cuiSheetHost.h"
#include "ui/sheet/cuiSheetPopupMenu.h"

namespace {

// Shared by every sheet's input; while null, a due menu always opens.
bool* inactiveFlag = nullptr;
// Rows moved by one Page Up or Page Down.
constexpr int kPageRows = 10;
// F keys reach the cell as (kVirtualKeyF1 + n) * 256, where n counts from F1; for example, F3
// gives (0x70 + 2) * 256.
constexpr int kVirtualKeyF1 = 0x70;

}  // namespace

cuiSheetInput::cuiSheetInput(cuiSheetHost& sheet, cuiSheetPopupMenu& popup)
    : sheet_(sheet), popup_(popup) {
    // Each sheet builds its input with itself, so making a sheet clears the flag.
    if (inactiveFlag) {
        *inactiveFlag = false;
    }
}

void cuiSheetInput::SetInactiveFlag(bool* flag) {
    inactiveFlag = flag;
}

void cuiSheetInput::Watch(cuiGrid* grid) {
    // The filter only records the focus reason; OnEnter and OnExit read it only when Watch was
    // called on this grid.
    grid->installEventFilter(&focusFilter_);
}

void cuiSheetInput::Connect(cuiGrid* grid) {
    grid->SetEnterHandler([this] { OnEnter(); });
    grid->SetExitHandler([this] { OnExit(); });
    grid->SetTimedScrollHandler([this](int direction) { OnTimedScroll(direction); });
    // OnKeyDown sets the key to 0 when it handles it; other keys are left for the grid.
    grid->OnKeyDown = [this](cuiGrid*, int& key, Qt::KeyboardModifiers modifiers) {
        OnKeyDown(key, modifiers);
    };
    grid->OnKeyUp = [this](cuiGrid*, int&, Qt::KeyboardModifiers modifiers) {
        modifiers_ = modifiers;
        // Mouse presses and releases forbid the keyboard menu request; a key release allows it
        // again.
        popup_.AllowKeyboardRequest(true);
    };
    grid->OnKeyPress = [this](cuiGrid*, int& character) { OnKeyPress(character); };
    grid->OnMouseDown = [this](cuiGrid*, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPoint at) { OnMouseDown(button, modifiers, at); };
    grid->OnMouseUp = [this](cuiGrid*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
        OnMouseUp(button, at);
    };
    grid->OnMouseMove = [this](cuiGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint at) {
        OnMouseMove(at);
    };
    grid->OnDblClick = [this](cuiGrid*) { OnDblClick(); };
}

void cuiSheetInput::MoveByKey(int key) {
    switch (key) {
        case Qt::Key_Up:
            sheet_.MoveCursor(0, -1);
            break;
        case Qt::Key_Down:
            sheet_.MoveCursor(0, 1);
            break;
        case Qt::Key_PageUp:
            sheet_.MoveCursor(0, -kPageRows);
            break;
        case Qt::Key_PageDown:
            sheet_.MoveCursor(0, kPageRows);
            break;
        default:
            break;
    }
}

bool cuiSheetInput::Extending() {
    // While a bulk channel delete runs, the held button is forgotten and no extension is reported.
    if (IsBulkChannelDeleteRunning()) {
        mouseHeld_ = false;
        return false;
    }
    // The modifiers come from the last key or mouse event.
    return (modifiers_ & Qt::ShiftModifier) || mouseHeld_;
}

void cuiSheetInput::OnKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    modifiers_ = modifiers;
    sheet_.HideEditor();
    sheet_.SendStatusClear();
    const cuiGridCoord current = sheet_.CurrentCell();
    // Shift+F10 opens the menu at the cell and swallows the key.
    if (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier)) {
        popup_.ShowAtCell();
        key = 0;
        return;
    }
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            MoveByKey(key);
            break;
        case Qt::Key_Home:
        // Home and End are swallowed without moving the cursor.
        case Qt::Key_End:
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            sheet_.MoveCursor(key == Qt::Key_Left ? -1 : 1, 0);
            // When no cell lies that way, so the cursor stayed, the current cell gets the left or
            // right key instead.
            if (sheet_.CurrentCell() == current) {
                sheet_.RunCell(current.col, current.row, key == Qt::Key_Left ? kKeyLeft : kKeyRight,
                               0);
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up or Down with Control as the only one of Shift, Control and Alt does not move, but
            // the key is still swallowed.
            if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) !=
                Qt::ControlModifier) {
                MoveByKey(key);
            }
            break;
        default:
            if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
                sheet_.RunCell(current.col, current.row, (kVirtualKeyF1 + key - Qt::Key_F1) * 256,
                               0);
                break;
            }
            // Any key not handled above returns with the key unchanged.
            return;
    }
    key = 0;
}

void cuiSheetInput::OnKeyPress(int& character) {
    // Only characters 1 to 255 go to the cell as a key.
    if (character < 1 || character > 255) {
        return;
    }
    const cuiGridCoord current = sheet_.CurrentCell();
    sheet_.RunCell(current.col, current.row, character, 0);
}

std::optional<cuiGridCoord> cuiSheetInput::SelectableUnder(QPoint at) const {
    const SheetCells& cells = sheet_.Cells();
    const cuiGridCoord cell = sheet_.Grid()->MouseCell(at);
    // A point outside the cell array gives none; an unselectable cell gives its row's anchor
    // column, if FindAnchor finds one.
    if (!cells.InRange(cell.col, cell.row)) {
        return std::nullopt;
    }
    if (cells.At(cell.col, cell.row).Selectable()) {
        return cell;
    }
    if (const auto anchor = cells.FindAnchor(cell.col, cell.row)) {
        return cuiGridCoord{*anchor, cell.row};
    }
    return std::nullopt;
}

void cuiSheetInput::OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                QPoint at) {
    modifiers_ = modifiers;
    lastPress_ = at;
    popup_.AllowKeyboardRequest(false);
    if (button != Qt::RightButton) {
        // Other buttons only mark the mouse as held, for Extending.
        mouseHeld_ = true;
        return;
    }
    // With marks the menu is due wherever the click lands; without marks it is due only over a
    // selectable cell, and the cursor moves there first.
    menuDue_ = sheet_.MarksExist();
    if (!menuDue_) {
        if (const auto cell = SelectableUnder(at)) {
            sheet_.GoToCell(cell->col, cell->row);
            menuDue_ = true;
        }
    }
}

// The menu a right click asked for opens when the button is released, unless the click is the
// first since the user came back from another program.
void cuiSheetInput::OnMouseUp(Qt::MouseButton button, QPoint at) {
    lastPress_ = at;
    popup_.AllowKeyboardRequest(false);
    mouseHeld_ = false;
    if (sheet_.PopupListMode() && button == Qt::LeftButton) {
        // In a pop-up list a left release chooses, like a double click at the release point.
        OnDblClick();
    }
    if (button != Qt::RightButton) {
        return;
    }
    // While the inactive flag is set the due menu is dropped; the flag is cleared after every
    // right release.
    if (menuDue_ && !(inactiveFlag && *inactiveFlag)) {
        popup_.ShowAtCursor();
    }
    menuDue_ = false;
    if (inactiveFlag) {
        *inactiveFlag = false;
    }
}

void cuiSheetInput::OnDblClick() {
    const SheetCells& cells = sheet_.Cells();
    cuiGridCoord cell = sheet_.Grid()->MouseCell(lastPress_);
    if (cells.InRange(cell.col, cell.row)) {
        if (const auto anchor = cells.FindAnchor(cell.col, cell.row)) {
            cell.col = *anchor;
        }
    }
    // The double click runs only on the current cell, after mapping the point to its anchor
    // column.
    if (cell == sheet_.CurrentCell()) {
        sheet_.RunCell(cell.col, cell.row, kKeyDoubleClick, 0);
    }
}

void cuiSheetInput::OnMouseMove(QPoint at) {
    if (!sheet_.PopupListMode()) {
        return;
    }
    // The point (-1, -1) counts as unknown, so the first move only records the point.
    const bool known = lastMouse_ != QPoint(-1, -1);
    const bool differs = lastMouse_ != at;
    lastMouse_ = at;
    if (known && differs && !sheet_.EditorShowing()) {
        if (const auto cell = SelectableUnder(at)) {
            sheet_.GoToCell(cell->col, cell->row);
        }
    }
}

void cuiSheetInput::OnTimedScroll(int direction) {
    // Each direction bit pair gives -1, 0 or 1; for example, SD_Down | SD_Right gives (1, 1).
    const int dx = ((direction & SD_Right) ? 1 : 0) - ((direction & SD_Left) ? 1 : 0);
    const int dy = ((direction & SD_Down) ? 1 : 0) - ((direction & SD_Up) ? 1 : 0);
    sheet_.MoveCursor(dx, dy);
}

bool cuiSheetInput::FocusFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        reason = static_cast<QFocusEvent*>(event)->reason();
    }
    // The event always passes on to the grid.
    return false;
}

// A pop-up menu, or the menu bar opened from the keyboard (Alt+letter), taking the focus and
// giving it back is no focus change of the sheet: the menu it shows, and its mirror in the Edit
// menu, must stay.
bool cuiSheetInput::FocusFilter::ByMenu() const {
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

void cuiSheetInput::OnEnter() {
    // A focus change caused by a menu leaves the cursor signal and the highlight as they are.
    if (focusFilter_.ByMenu()) {
        return;
    }
    const cuiGridCoord current = sheet_.CurrentCell();
    // The change is forced, although the cell is the same.
    sheet_.OnCurrentCellChanged(current.col, current.row, true);
    sheet_.RepaintHighlighted();
}

void cuiSheetInput::OnExit() {
    if (focusFilter_.ByMenu()) {
        return;
    }
    // Leaving the grid empties the pop-up menu and asks for the menu refresh.
    popup_.Rebuild(nullptr);
    sheet_.SendRefreshMenu();
    sheet_.RepaintHighlighted();
}
