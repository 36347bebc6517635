/*
 * Keeps a sheet's cells in a cols × rows grid that Reset sizes and fills with defaults, and finds
 * positions in it. The searches cover a selectable cell by its id, the selectable cell that a run
 * of tail cells leads back to, and the first column of a joined run.
 */
#include "radio/sheet/SheetCells.h"

#include "platform/MessageBox.h"

void SheetCells::Reset(int cols, int rows) {
    // The product is taken in long long so that a large cols × rows cannot overflow int before it
    // is checked against kMaxCells.
    if (cols < 0 || rows < 0 || static_cast<long long>(cols) * rows > kMaxCells) {
        platform::Fatal("Illegal Cell assign");
    }
    cells_.clear();
    cols_ = cols;
    rows_ = rows;
    cells_.resize(static_cast<size_t>(cols) * static_cast<size_t>(rows));
}

std::optional<GridCoord> SheetCells::FindSelectable(const CellId& id) const {
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const clsSheetCellId& entry = At(col, row);
            if (entry.Selectable() && entry.cell.GetCellId() == id) {
                return GridCoord{col, row};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> SheetCells::FindAnchor(int col, int row) const {
    if (!InRange(col, row)) {
        return std::nullopt;
    }
    // Steps left over tail cells that are not selectable; the walk stops at column 0, and if it
    // lands on a cell that is not selectable there is no anchor.
    while (col > 0 && !At(col, row).Selectable() && At(col, row).Tail()) {
        --col;
    }
    if (At(col, row).Selectable()) {
        return col;
    }
    return std::nullopt;
}

int SheetCells::JoinAnchor(int col, int row) const {
    // Column 0 is always an anchor, even when it is marked joined.
    while (col > 0 && At(col, row).Joined()) {
        --col;
    }
    return col;
}
