/*
 * Fulfils the print job's host interface by forwarding each call to the main object. The calls
 * that need the form or the tree check for it first, so a missing one gives a no-op, a zero or an
 * empty string.
 */
#include "ui/shell/cuiPrintHost.h"

#include <QTreeWidget>

#include "radio/cells/cmcCellObj.h"
#include "ui/sheet/cuiSheet.h"
#include "ui/sheet/iuiTree.h"
#include "ui/shell/TForm1.h"
#include "ui/shell/cuiMain.h"

QWidget* cuiPrintHost::Window() {
    return main_.Form();
}

void cuiPrintHost::LockWindow() {
    if (TForm1* form = main_.Form()) {
        form->Lock();
    }
}

void cuiPrintHost::UnlockWindow() {
    if (TForm1* form = main_.Form()) {
        form->Unlock();
    }
}

cuiSheet* cuiPrintHost::OpenedSheet() {
    return main_.OpenedSheet();
}

std::string cuiPrintHost::OpenedSheetSpec() {
    return main_.OpenedSheetSpec();
}

// Without a tree there are no nodes to print.
int cuiPrintHost::TreeNodes() {
    return main_.Tree() ? main_.Tree()->NodeCount() : 0;
}

// A missing tree, a node without a cell or a cell without option text all give an empty spec,
// which the print job skips.
std::string cuiPrintHost::NodeSheetSpec(int node) {
    const cmcCellObj* cell = main_.Tree() ? cuiTree::CellOf(main_.Tree()->NodeAt(node)) : nullptr;
    return cell && cell->optionText ? *cell->optionText : std::string();
}

std::string cuiPrintHost::DocumentName() {
    return main_.GetFileName();
}

std::unique_ptr<cuiSheet> cuiPrintHost::CreateSheet(QWidget* parent, const std::string& spec) {
    return main_.CreateSheet(parent, spec);
}

void cuiPrintHost::WakeHeartbeat() {
    main_.WakeHeartbeat();
}
