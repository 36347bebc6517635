/*
 * Drives the script steps from a polling QTimer. Each tick waits until the program reports the
 * previous step finished, then reports that step and moves past it, then looks up and starts the
 * next step's action. For its lifetime the runner also replaces the installed message boxes, so
 * boxes and fatal ends go to standard output.
 */
#include "platform/qt/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/ScriptSteps.h"

namespace platform::qt {

namespace {

constexpr int kPollMs = 10;

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<std::string> steps, Program program)
    : steps_(std::move(steps)), program_(std::move(program)), previousBoxes_(&Boxes()) {
    // The previous boxes are saved in previousBoxes_ before this install, and the destructor puts
    // them back.
    InstallBoxes(this);
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

ScriptRunner::~ScriptRunner() {
    InstallBoxes(previousBoxes_);
}

void ScriptRunner::Start() {
    timer_.start();
}

void ScriptRunner::Tick() {
    if (!program_.finished()) {
        return;
    }
    // running_ tells a finished step apart from the idle state before the first step, so the first
    // tick that sees finished starts step 0 without reporting anything.
    if (running_) {
        Finish();
    }
    if (next_ >= steps_.size()) {
        timer_.stop();
        return;
    }
    const std::function<void()> action = program_.action(steps_[next_]);
    if (!action) {
        std::printf("no item %s\n", steps_[next_].c_str());
        std::fflush(stdout);
        std::exit(4);
    }
    running_ = true;
    started_ = Now();
    cpuStarted_ = std::clock();
    action();
}

void ScriptRunner::Finish() {
    running_ = false;
    const std::string path = StepPath(steps_[next_]);
    std::printf("step %s %lld %lld\n", path.c_str(), started_, Now());
    std::printf("cpu %s %.3f\n", path.c_str(),
                static_cast<double>(std::clock() - cpuStarted_) / CLOCKS_PER_SEC);
    std::fflush(stdout);
    // next_ advances only here, so StepFile keeps naming the running step until it has finished.
    ++next_;
}

std::optional<std::string> ScriptRunner::StepFile() const {
    if (next_ >= steps_.size()) {
        return {};
    }
    const size_t equals = steps_[next_].find('=');
    if (equals == std::string::npos) {
        return {};
    }
    return steps_[next_].substr(equals + 1);
}

BoxAnswer ScriptRunner::Show(const std::string& text, const std::string&, BoxIcon,
                             BoxButtons buttons) {
    return AnswerScriptBox(text, buttons);
}

void ScriptRunner::FatalEnd(const std::string& text, const std::string&) {
    std::printf("fatal %s\n", text.c_str());
    std::fflush(stdout);
    std::abort();
}

}  // namespace platform::qt
