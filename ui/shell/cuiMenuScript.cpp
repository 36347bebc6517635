#include "ui/shell/cuiMenuScript.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QAction>
#include <QMenuBar>

#include "platform/qt/ScriptSteps.h"
#include "ui/shell/TForm1.h"
#include "ui/shell/cuiShownProbe.h"

namespace {

constexpr int kPollMs = 10;

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

cuiMenuScript::cuiMenuScript(TForm1* form, std::vector<std::string> steps)
    : form_(form),
      steps_(std::move(steps)),
      previousBoxes_(&platform::Boxes()),
      previousDialogs_(&platform::Dialogs()) {
    platform::InstallBoxes(this);
    platform::InstallFileDialogs(this);
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    new cuiShownProbe(form, [this] { timer_.start(); });
}

cuiMenuScript::~cuiMenuScript() {
    platform::InstallFileDialogs(previousDialogs_);
    platform::InstallBoxes(previousBoxes_);
}

std::unique_ptr<cuiMenuScript> cuiMenuScript::FromEnvironment(TForm1* form) {
    std::vector<std::string> steps = platform::qt::ScriptStepsFromEnvironment();
    if (steps.empty()) {
        return nullptr;
    }
    return std::make_unique<cuiMenuScript>(form, std::move(steps));
}

// A step has finished when the window takes input again.
void cuiMenuScript::Tick() {
    if (!form_ || !form_->IsFormEnabled()) {
        return;
    }
    if (running_) {
        Finish();
    }
    if (next_ >= steps_.size()) {
        timer_.stop();
        return;
    }
    QAction* item =
        platform::qt::FindMenuItem(form_->menuBar(), platform::qt::StepPath(steps_[next_]));
    if (!item) {
        std::printf("no item %s\n", steps_[next_].c_str());
        std::fflush(stdout);
        std::exit(4);
    }
    running_ = true;
    started_ = Now();
    cpuStarted_ = std::clock();
    item->trigger();
}

void cuiMenuScript::Finish() {
    running_ = false;
    const std::string path = platform::qt::StepPath(steps_[next_]);
    std::printf("step %s %lld %lld\n", path.c_str(), started_, Now());
    std::printf("cpu %s %.3f\n", path.c_str(),
                static_cast<double>(std::clock() - cpuStarted_) / CLOCKS_PER_SEC);
    std::fflush(stdout);
    ++next_;
}

std::optional<std::string> cuiMenuScript::StepFile() const {
    if (next_ >= steps_.size()) {
        return {};
    }
    const size_t equals = steps_[next_].find('=');
    if (equals == std::string::npos) {
        return {};
    }
    return steps_[next_].substr(equals + 1);
}

platform::BoxAnswer cuiMenuScript::Show(const std::string& text, const std::string&,
                                        platform::BoxIcon, platform::BoxButtons buttons) {
    return platform::qt::AnswerScriptBox(text, buttons);
}

void cuiMenuScript::FatalEnd(const std::string& text, const std::string&) {
    std::printf("fatal %s\n", text.c_str());
    std::fflush(stdout);
    std::abort();
}

std::optional<std::string> cuiMenuScript::ChooseOpen(const platform::FileDialogRequest&) {
    return StepFile();
}

std::optional<std::string> cuiMenuScript::ChooseSave(const platform::FileDialogRequest&) {
    return StepFile();
}
