#pragma once

#include <QTimer>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace platform::qt {

// Runs the steps of a program's test hook (MERROW_MENU_SCRIPT) as benchmarks and end-to-end
// runs drive the built program: once started, it polls every 10 ms and starts each step when
// the one before has finished. Each step writes "step <path> <start ns> <end ns>" (steady clock)
// when it has finished, then "cpu <path> <seconds>": the processor time the program (all its
// threads) used meanwhile; a step that names nothing writes "no item <step>" and ends the
// program. While the runner lives, message boxes are not shown but answered (AnswerScriptBox).
class ScriptRunner : public MessageBoxes {
public:
    // What differs between the programs.
    struct Program {
        // Whether the step before has finished, so the next may start.
        std::function<bool()> finished;
        // What starting a step does; none when the step names nothing.
        std::function<std::function<void()>(const std::string& step)> action;
    };

    ScriptRunner(std::vector<std::string> steps, Program program);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void Start();
    // The file after the running step's "=" (the one its file dialog chooses), none without.
    std::optional<std::string> StepFile() const;

    BoxAnswer Show(const std::string& text, const std::string& caption, BoxIcon icon,
                   BoxButtons buttons) override;
    [[noreturn]] void FatalEnd(const std::string& text, const std::string& caption) override;

private:
    void Tick();
    void Finish();

    std::vector<std::string> steps_;
    Program program_;
    MessageBoxes* previousBoxes_;
    size_t next_ = 0;
    bool running_ = false;
    long long started_ = 0;
    std::clock_t cpuStarted_ = 0;
    QTimer timer_;
};

}  // namespace platform::qt
