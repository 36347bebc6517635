#pragma once

#include <memory>
#include <string>

class QWidget;
class cuiSheet;

// What a print job asks of the program's window: the window its dialogs and hidden sheets
// belong to, which takes no input while the job runs, the open sheet, the sheets of the tree,
// the document's name, sheets built anew and the heartbeat that carries the job.
class PrintJobHost {
public:
    virtual ~PrintJobHost() = default;

    // The main window; none before it is built.
    virtual QWidget* Window() = 0;
    // Takes the text of an open editor, as Enter would, and closes the pop-ups; false when the
    // cell refuses the text (the editor shows again), which stops the job.
    virtual bool ClosePopups() = 0;
    // Refuses the user's input and closing while the job runs.
    virtual void LockWindow() = 0;
    // Takes input again and gets the focus.
    virtual void UnlockWindow() = 0;
    // The open sheet and the text that names it ("[style]name,arguments"); none and empty
    // without one.
    virtual cuiSheet* OpenedSheet() = 0;
    virtual std::string OpenedSheetSpec() = 0;
    // The nodes of the tree, and the text that names a node's sheet (empty for a node without
    // one).
    virtual int TreeNodes() = 0;
    virtual std::string NodeSheetSpec(int node) = 0;
    // The document's file name, or "Untitled" in the document folder.
    virtual std::string DocumentName() = 0;
    // The sheet a naming text gives, of the class its style word picks, on the parent control
    // (not shown yet).
    virtual std::unique_ptr<cuiSheet> CreateSheet(QWidget* parent, const std::string& spec) = 0;
    // The job has work for the next heartbeat ticks.
    virtual void WakeHeartbeat() = 0;
};
