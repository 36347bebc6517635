/*
 * Adapts the main object to the print job's host interface. It holds only a reference, so the main
 * object must outlive it.
 */
#pragma once

#include "ui/shell/PrintJobHost.h"

class cuiMain;

// The main window as its print job sees it.
class cuiPrintHost : public PrintJobHost {
public:
    explicit cuiPrintHost(cuiMain& main) : main_(main) {}

    QWidget* Window() override;
    void LockWindow() override;
    void UnlockWindow() override;
    cuiSheet* OpenedSheet() override;
    std::string OpenedSheetSpec() override;
    int TreeNodes() override;
    std::string NodeSheetSpec(int node) override;
    std::string DocumentName() override;
    std::unique_ptr<cuiSheet> CreateSheet(QWidget* parent, const std::string& spec) override;
    void WakeHeartbeat() override;

private:
    // Not owned; every override reads through it.
    cuiMain& main_;
};
