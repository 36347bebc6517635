#pragma once

#include <string>

#include "radio/sheet/GridCoord.h"
#include "radio/sheet/SheetCells.h"

class cmcGTex;
class cuiGrid;

// What a sheet's own parts (its input and its pop-up menu) ask of the sheet: its cells and
// cursor, the edit path and the few signals they send. cuiSheet implements it; the parts know
// nothing else of the sheet, so their headers and sources need not include it.
class cuiSheetHost {
public:
    virtual ~cuiSheetHost() = default;

    virtual cuiGrid* Grid() const = 0;
    virtual const SheetCells& Cells() const = 0;
    virtual cmcGTex& Table() = 0;
    virtual GridCoord CurrentCell() const = 0;
    virtual bool MarksExist() const = 0;
    // The sheet is a pop-up list: the cursor follows the mouse and a click chooses.
    virtual bool PopupListMode() const = 0;
    virtual bool EditorShowing() const = 0;
    virtual void HideEditor() = 0;

    virtual void MoveCursor(int dx, int dy) = 0;
    virtual void GoToCell(int col, int row) = 0;
    virtual void RunCell(int col, int row, int key, int command,
                         const std::string* inputText = nullptr) = 0;
    virtual void OnCurrentCellChanged(int col, int row, bool forced) = 0;
    virtual void RepaintHighlighted() = 0;
    virtual void SendStatusClear() = 0;
    virtual void SendRefreshMenu() = 0;
};
