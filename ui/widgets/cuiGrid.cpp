/*
 * Implements a cell grid on QAbstractScrollArea that holds no cell data. Two cuiGridAxis objects
 * keep the column widths, the row heights, the fixed counts and the first scrolled index, and
 * current_ holds the current cell. Each size or count setter changes an axis and then calls
 * Relayout, which goes through SetTopLeft to clamp the top left, sync the scroll bars and repaint.
 * Scroll-bar moves the user makes come back through scrollContentsBy, except while syncingBars_ is
 * set. Keys, clicks, drags and the drag timer all move the current cell through MoveCurrent, which
 * asks OnSelectCell and then scrolls the cell into view.
 */
#include "ui/widgets/cuiGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>

#include "common/cmcTask.h"

namespace {

// The class library's grid started with 5 x 5 cells of 64 x 24 pixels.
constexpr int kDefaultCount = 5;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
// Period of the drag-scroll timer while the left button is held.
constexpr int kDragScrollMs = 60;

// The grid's own handling of keys its owner did not swallow.
enum class KeyUnit { Cell, Page, Scroll };
// A key, together with whether Ctrl is held, maps to a column and row step. Cell moves by one,
// Page by the number of whole visible rows, and Scroll shifts the top row without moving the
// current cell.
struct KeyMove {
    int key;
    bool ctrl;
    int dCol;
    int dRow;
    KeyUnit unit;
};
// Ctrl must match exactly and the first match wins, so Ctrl+Left matches nothing. Other modifiers
// such as Shift are not tested.
constexpr KeyMove kKeyMoves[] = {
    {Qt::Key_Left, false, -1, 0, KeyUnit::Cell},   {Qt::Key_Right, false, 1, 0, KeyUnit::Cell},
    {Qt::Key_Up, false, 0, -1, KeyUnit::Cell},     {Qt::Key_Down, false, 0, 1, KeyUnit::Cell},
    {Qt::Key_Up, true, 0, -1, KeyUnit::Scroll},    {Qt::Key_Down, true, 0, 1, KeyUnit::Scroll},
    {Qt::Key_PageUp, false, 0, -1, KeyUnit::Page}, {Qt::Key_PageDown, false, 0, 1, KeyUnit::Page},
};

}  // namespace

// The viewport is marked opaque because paintEvent fills every dirty rectangle itself. Mouse
// tracking delivers moves with no button held, which keeps lastMouse_ up to date for the drag
// timer.
cuiGrid::cuiGrid(QWidget* parent)
    : QAbstractScrollArea(parent),
      cols_(kDefaultCount, kDefaultColWidth),
      rows_(kDefaultCount, kDefaultRowHeight),
      color_(palette().color(QPalette::Base)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    SetThumbTracking(false);
    UpdateScrollBars();
}

cuiGrid::~cuiGrid() {
    // Stopping here disposes of the drag timer, whose handler captures this, so it cannot fire
    // into a destroyed grid.
    StopSelecting();
}

void cuiGrid::SetColCount(int count) {
    cols_.SetCount(count);
    // The current column is clamped without asking OnSelectCell. Cutting the count from 10 to 5
    // with column 7 current leaves column 4 current.
    current_.col = std::min(current_.col, ColCount() - 1);
    Relayout();
}

void cuiGrid::SetRowCount(int count) {
    rows_.SetCount(count);
    current_.row = std::min(current_.row, RowCount() - 1);
    Relayout();
}

void cuiGrid::SetDefaultColWidth(int width) {
    cols_.SetDefaultExtent(width);
    Relayout();
}

void cuiGrid::SetDefaultRowHeight(int height) {
    rows_.SetDefaultExtent(height);
    Relayout();
}

void cuiGrid::SetColWidth(int col, int width) {
    cols_.SetExtent(col, width);
    Relayout();
}

void cuiGrid::SetRowHeight(int row, int height) {
    rows_.SetExtent(row, height);
    Relayout();
}

// Extents equal to the default are not stored one by one, and the layout runs only once at the
// end.
void cuiGrid::SetExtents(int defaultExtent, const std::vector<int>& colWidths,
                         const std::vector<int>& rowHeights) {
    cols_.SetDefaultExtent(defaultExtent);
    rows_.SetDefaultExtent(defaultExtent);
    for (int col = 0; col < std::ssize(colWidths); ++col) {
        if (colWidths[col] != defaultExtent) {
            cols_.SetExtent(col, colWidths[col]);
        }
    }
    for (int row = 0; row < std::ssize(rowHeights); ++row) {
        if (rowHeights[row] != defaultExtent) {
            rows_.SetExtent(row, rowHeights[row]);
        }
    }
    Relayout();
}

void cuiGrid::SetFixedCols(int count) {
    const int before = FixedCols();
    cols_.SetFixed(count);
    // The axis may adjust the requested count, so the reset happens only when the fixed count
    // actually changed.
    if (FixedCols() != before) {
        ResetToFixed();
    }
}

void cuiGrid::SetFixedRows(int count) {
    const int before = FixedRows();
    rows_.SetFixed(count);
    if (FixedRows() != before) {
        ResetToFixed();
    }
}

void cuiGrid::ResetToFixed() {
    cols_.SetFixed(FixedCols());
    rows_.SetFixed(FixedRows());
    // The current cell goes straight to the first scrolled cell without OnSelectCell. One fixed
    // column and two fixed rows give (1, 2).
    current_ = {FixedCols(), FixedRows()};
    Relayout();
}

void cuiGrid::SetCol(int col) {
    // MoveCurrent can still refuse, for a cell out of range or a veto from OnSelectCell.
    if (col != current_.col) {
        MoveCurrent(col, current_.row, true);
    }
}

void cuiGrid::SetRow(int row) {
    if (row != current_.row) {
        MoveCurrent(current_.col, row, true);
    }
}

void cuiGrid::SetLeftCol(int col) {
    SetTopLeft(col, TopRow());
}

void cuiGrid::SetTopRow(int row) {
    SetTopLeft(LeftCol(), row);
}

int cuiGrid::VisibleColCount() const {
    // A negative count from the axis is reported as 0.
    return std::max(0, cols_.VisibleCount(ClientWidth()));
}

int cuiGrid::VisibleRowCount() const {
    return std::max(0, rows_.VisibleCount(ClientHeight()));
}

void cuiGrid::SetThumbTracking(bool on) {
    horizontalScrollBar()->setTracking(on);
    verticalScrollBar()->setTracking(on);
}

void cuiGrid::SetColor(const QColor& color) {
    color_ = color;
    InvalidateGrid();
}

bool cuiGrid::HasScrollBars() const {
    // A scroll bar is needed on an axis when its first scrolled index can move past the fixed
    // cells.
    return cols_.MaxFirst(ClientWidth()) > FixedCols() ||
           rows_.MaxFirst(ClientHeight()) > FixedRows();
}

QRect cuiGrid::CellRect(int col, int row) const {
    const int x = cols_.Position(col, ClientWidth());
    const int y = rows_.Position(row, ClientHeight());
    // A negative position from the axis means the cell is off screen, so an empty rectangle is
    // returned.
    if (x < 0 || y < 0) {
        return {};
    }
    return {x, y, cols_.Extent(col), rows_.Extent(row)};
}

cuiGridCoord cuiGrid::MouseCell(QPoint point) const {
    const int col = cols_.CellAt(point.x(), ClientWidth());
    const int row = rows_.CellAt(point.y(), ClientHeight());
    if (col < 0 || row < 0) {
        return {};
    }
    return {col, row};
}

void cuiGrid::InvalidateCell(int col, int row) {
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty()) {
        viewport()->update(rect);
    }
}

void cuiGrid::InvalidateGrid() {
    viewport()->update();
}

bool cuiGrid::MoveTo(int col, int row) {
    return MoveCurrent(col, row, true);
}

bool cuiGrid::SelectCell(int col, int row) {
    // maySelect starts true, so without a closure every in-range cell may become current.
    bool maySelect = true;
    if (OnSelectCell) {
        OnSelectCell(this, col, row, maySelect);
    }
    return maySelect;
}

void cuiGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (!OnDrawCell) {
        return;
    }
    int state = 0;
    // The state bits are combined. The current cell gets GD_Focused only while the grid has focus,
    // which is why the focus events repaint that cell.
    if (col < FixedCols() || row < FixedRows()) {
        state |= GD_Fixed;
    }
    if (cuiGridCoord{col, row} == current_) {
        state |= GD_Selected | (hasFocus() ? GD_Focused : 0);
    }
    // save and restore keep the clip and any pen or font the closure sets from leaking into the
    // next cell.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    OnDrawCell(this, col, row, rect, state, painter);
    painter.restore();
}

void cuiGrid::TopLeftChanged() {
    if (OnTopLeftChanged) {
        OnTopLeftChanged(this);
    }
}

void cuiGrid::TimedScroll(int direction) {
    // A set handler replaces the default move entirely.
    if (timedScrollHandler_) {
        timedScrollHandler_(direction);
        return;
    }
    // Opposite bits cancel: SD_Right|SD_Down gives (+1, +1) and SD_Left|SD_Right gives 0 columns.
    // The result is clamped to the scrolled cells.
    const int dCol = ((direction & SD_Right) ? 1 : 0) - ((direction & SD_Left) ? 1 : 0);
    const int dRow = ((direction & SD_Down) ? 1 : 0) - ((direction & SD_Up) ? 1 : 0);
    const int col = ClampCol(current_.col + dCol);
    const int row = ClampRow(current_.row + dRow);
    if (cuiGridCoord{col, row} != current_) {
        MoveCurrent(col, row, true);
    }
}

bool cuiGrid::MoveCurrent(int col, int row, bool show) {
    // The range checks run before the closure, so OnSelectCell never sees a cell outside the grid.
    // A refusal changes nothing and returns false.
    if (!cols_.InRange(col) || !rows_.InRange(row) || !SelectCell(col, row)) {
        return false;
    }
    const cuiGridCoord old = current_;
    current_ = {col, row};
    if (show) {
        ClampInView(current_);
    }
    // Both the old and the new cell are repainted, so the selection marks move. A scroll inside
    // ClampInView already repaints the whole grid.
    if (old != current_) {
        InvalidateCell(old.col, old.row);
        InvalidateCell(col, row);
    }
    return true;
}

void cuiGrid::ClampInView(cuiGridCoord cell) {
    // A fixed cell is always shown; a scrolled one becomes the first or the last whole cell.
    auto first = [](const cuiGridAxis& axis, int index, int limit) {
        if (index < axis.Fixed()) {
            return axis.First();
        }
        if (index < axis.First()) {
            return index;
        }
        if (index > axis.LastFullVisible(limit)) {
            return axis.FirstShowing(index, limit);
        }
        return axis.First();
    };
    SetTopLeft(first(cols_, cell.col, ClientWidth()), first(rows_, cell.row, ClientHeight()));
}

void cuiGrid::SetTopLeft(int col, int row) {
    // Both axes are set before the one repaint. Notification happens only when either first index
    // really moved, but the scroll bars are synced every time.
    const bool colMoved = cols_.SetFirst(col, ClientWidth());
    const bool rowMoved = rows_.SetFirst(row, ClientHeight());
    UpdateScrollBars();
    if (colMoved || rowMoved) {
        InvalidateGrid();
        TopLeftChanged();
    }
}

void cuiGrid::UpdateScrollBars() {
    // setRange and setValue can call scrollContentsBy, which would otherwise feed the values
    // straight back into SetTopLeft.
    syncingBars_ = true;
    auto sync = [](QScrollBar* bar, const cuiGridAxis& axis, int limit) {
        bar->setRange(axis.Fixed(), axis.MaxFirst(limit));
        bar->setSingleStep(1);
        // The page step is at least 1, so page clicks on the bar always move.
        bar->setPageStep(std::max(1, axis.VisibleCount(limit)));
        bar->setValue(axis.First());
    };
    sync(horizontalScrollBar(), cols_, ClientWidth());
    sync(verticalScrollBar(), rows_, ClientHeight());
    syncingBars_ = false;
}

void cuiGrid::Relayout() {
    // Re-setting the same top left lets the axes clamp it to the new sizes. The repaint is
    // unconditional because extents may change while the top left stays put.
    SetTopLeft(LeftCol(), TopRow());
    InvalidateGrid();
}

void cuiGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRegion& dirty = event->region();
    // The class library erased with the grid colour before the cells were drawn.
    for (const QRect& rect : dirty) {
        // Each dirty rectangle is filled with the grid colour first, so the area no cell covers
        // shows color_. Only cells that meet the dirty region are handed to DrawCell.
        painter.fillRect(rect, color_);
    }
    rows_.ForEachOnScreen(ClientHeight(), [&](int row, int y, int height) {
        cols_.ForEachOnScreen(ClientWidth(), [&](int col, int x, int width) {
            const QRect rect(x, y, width, height);
            if (dirty.intersects(rect)) {
                DrawCell(painter, col, row, rect);
            }
        });
    });
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how many cells fit, so the top left and the bars are clamped
    // again.
    Relayout();
}

void cuiGrid::scrollContentsBy(int, int) {
    // The cells are drawn from the top left, so nothing is scrolled pixel-wise.
    if (!syncingBars_) {
        // The offsets are ignored; the bar values are taken as the new first column and row.
        SetTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }
}

void cuiGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // OnKeyDown may set key to 0, and then the grid's own movement is skipped.
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
    }
    if (key != 0) {
        GridKeyDown(key, event->modifiers());
    }
    // The typed text is delivered code point by code point after the key handling. Code points
    // below 1 are skipped.
    for (char32_t code : event->text().toUcs4()) {
        // Delete carries a DEL character on some platforms; it is no typed character.
        int character = static_cast<int>(code);
        if (character >= 1 && character != 0x7F && OnKeyPress) {
            OnKeyPress(this, character);
        }
    }
    // The event is always accepted, so keys do not propagate to the parent widget.
    event->accept();
}

void cuiGrid::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    // Auto-repeat releases are filtered, so OnKeyUp fires once per physical release.
    if (!event->isAutoRepeat() && OnKeyUp) {
        OnKeyUp(this, key, event->modifiers());
    }
    event->accept();
}

void cuiGrid::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    for (const KeyMove& move : kKeyMoves) {
        if (move.key != key || move.ctrl != ctrl) {
            continue;
        }
        if (move.unit == KeyUnit::Scroll) {
            SetTopRow(TopRow() + move.dRow);
            return;
        }
        // PageDown with 10 whole visible rows from row 5 targets row 15, clamped to the last row.
        // Ctrl+Up and Ctrl+Down only shift the top row and leave the current cell.
        const int step = move.unit == KeyUnit::Page ? std::max(1, VisibleRowCount()) : 1;
        const int col = ClampCol(current_.col + move.dCol);
        const int row = ClampRow(current_.row + move.dRow * step);
        if (cuiGridCoord{col, row} != current_) {
            MoveCurrent(col, row, true);
        }
        return;
    }
}

void cuiGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    lastMouse_ = event->position().toPoint();
    // Only a left click on a scrolled cell starts a drag selection. A click on a fixed cell, or
    // outside every cell where MouseCell gives {-1, -1}, moves nothing. OnMouseDown is called for
    // every button after the grid's own handling.
    if (event->button() == Qt::LeftButton) {
        const cuiGridCoord cell = MouseCell(lastMouse_);
        if (IsScrolledCell(cell)) {
            StartSelecting();
            MoveCurrent(cell.col, cell.row, true);
        }
    }
    if (OnMouseDown) {
        OnMouseDown(this, event->button(), event->modifiers(), lastMouse_);
    }
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Any left-button release ends the drag and disposes of its timer.
        StopSelecting();
    }
    if (OnMouseUp) {
        OnMouseUp(this, event->button(), event->modifiers(), lastMouse_);
    }
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
    if (selecting_) {
        const cuiGridCoord cell = MouseCell(lastMouse_);
        // While dragging, the current cell follows the mouse over scrolled cells. Cells that
        // OnSelectCell refuses are skipped.
        if (IsScrolledCell(cell) && cell != current_) {
            MoveCurrent(cell.col, cell.row, true);
        }
    }
    if (OnMouseMove) {
        OnMouseMove(this, event->buttons(), event->modifiers(), lastMouse_);
    }
}

// A double click calls OnDblClick and then OnMouseDown, but it does not start a drag selection.
void cuiGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    lastMouse_ = event->position().toPoint();
    if (OnDblClick) {
        OnDblClick(this);
    }
    if (OnMouseDown) {
        OnMouseDown(this, event->button(), event->modifiers(), lastMouse_);
    }
}

void cuiGrid::focusInEvent(QFocusEvent* event) {
    // The enter handler runs before the base handling, and the current cell is repainted to gain
    // the GD_Focused bit.
    if (enterHandler_) {
        enterHandler_();
    }
    QAbstractScrollArea::focusInEvent(event);
    InvalidateCell(current_.col, current_.row);
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
    if (exitHandler_) {
        exitHandler_();
    }
    // A lost focus cancels a drag, whose button release may never arrive here.
    StopSelecting();
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateCell(current_.col, current_.row);
}

void cuiGrid::StartSelecting() {
    selecting_ = true;
    // One timer serves the whole drag. Its handler captures this, so StopSelecting must run before
    // the grid goes away.
    if (!dragTimer_) {
        dragTimer_ = new cmcTask;
        dragTimer_->SetHandler([this](cmcTask*) { DragScrollTick(); });
        dragTimer_->SetInterval(kDragScrollMs);
    }
}

void cuiGrid::StopSelecting() {
    selecting_ = false;
    if (dragTimer_) {
        // A stopped task goes at once (unless this is its own tick), so none is left behind.
        dragTimer_->Stop();
        cmcTask::Dispose(dragTimer_);
    }
}

void cuiGrid::DragScrollTick() {
    if (!selecting_) {
        return;
    }
    int direction = 0;
    // The mouse counts as left when it is over the fixed columns or left of the viewport. For
    // example, with a fixed extent of 64, x = 30 gives SD_Left. It counts as right when it is past
    // the last whole visible column. Rows work the same way for up and down.
    if (lastMouse_.x() < cols_.FixedExtent()) {
        direction |= SD_Left;
    } else if (lastMouse_.x() > cols_.FullVisibleBoundary(ClientWidth())) {
        direction |= SD_Right;
    }
    if (lastMouse_.y() < rows_.FixedExtent()) {
        direction |= SD_Up;
    } else if (lastMouse_.y() > rows_.FullVisibleBoundary(ClientHeight())) {
        direction |= SD_Down;
    }
    if (direction != 0) {
        TimedScroll(direction);
    }
}

bool cuiGrid::IsScrolledCell(cuiGridCoord cell) const {
    // {-1, -1} from MouseCell never counts as scrolled, because fixed counts are never negative.
    return cell.col >= FixedCols() && cell.row >= FixedRows();
}

int cuiGrid::ClampCol(int col) const {
    // std::clamp needs FixedCols() <= ColCount() - 1, which the limit on fixed columns keeps.
    return std::clamp(col, FixedCols(), ColCount() - 1);
}

int cuiGrid::ClampRow(int row) const {
    return std::clamp(row, FixedRows(), RowCount() - 1);
}

int cuiGrid::ClientWidth() const {
    // The viewport's size excludes the scroll bars, so every axis computation uses the area the
    // cells are actually drawn in.
    return viewport()->width();
}

int cuiGrid::ClientHeight() const {
    return viewport()->height();
}
