#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

class TForm1;

// The loader's test hook for runs of the built program, as benchmarks run it:
// MERROW_MENU_SCRIPT holds steps separated by ";", each a menu path ("COM Port/COM 2",
// "File/Exit") or a button's caption ("OK" is Start). Once the sequence is at Ready, each step
// is clicked when the one before has finished (the sequence is back at Ready). While the script
// runs, message boxes are not shown but written to standard output ("box <text>") and answered.
// Each step writes "step <step> <start ns> <end ns>" (steady clock) when it has finished, then
// "cpu <step> <seconds>": the processor time the program (all its threads) used meanwhile.
class LoaderMenuScript : public QObject, public platform::MessageBoxes {
public:
    LoaderMenuScript(TForm1* form, std::vector<std::string> steps);
    ~LoaderMenuScript() override;
    LoaderMenuScript(const LoaderMenuScript&) = delete;
    LoaderMenuScript& operator=(const LoaderMenuScript&) = delete;

    // The script of the environment for the window, or none.
    static std::unique_ptr<LoaderMenuScript> FromEnvironment(TForm1* form);

    platform::BoxAnswer Show(const std::string& text, const std::string& caption,
                             platform::BoxIcon icon, platform::BoxButtons buttons) override;
    [[noreturn]] void FatalEnd(const std::string& text, const std::string& caption) override;

private:
    void Tick();
    void Finish();
    bool Click(const std::string& step);

    QPointer<TForm1> form_;
    std::vector<std::string> steps_;
    platform::MessageBoxes* previousBoxes_;
    size_t next_ = 0;
    bool running_ = false;
    long long started_ = 0;
    std::clock_t cpuStarted_ = 0;
    QTimer timer_;
};
