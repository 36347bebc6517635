#include "loader/ui/LoaderMenuScript.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "loader/clsMainSeq.h"
#include "loader/ui/TForm1.h"
#include "platform/qt/ScriptSteps.h"

namespace {

constexpr int kPollMs = 10;

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

LoaderMenuScript::LoaderMenuScript(TForm1* form, std::vector<std::string> steps)
    : form_(form), steps_(std::move(steps)), previousBoxes_(&platform::Boxes()) {
    platform::InstallBoxes(this);
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
}

LoaderMenuScript::~LoaderMenuScript() {
    platform::InstallBoxes(previousBoxes_);
}

std::unique_ptr<LoaderMenuScript> LoaderMenuScript::FromEnvironment(TForm1* form) {
    std::vector<std::string> steps = platform::qt::ScriptStepsFromEnvironment();
    if (steps.empty()) {
        return nullptr;
    }
    return std::make_unique<LoaderMenuScript>(form, std::move(steps));
}

// A step has finished when the sequence is back at Ready, where the window takes Start again.
void LoaderMenuScript::Tick() {
    if (!form_ || form_->Sequence().GetState() != clsMainSeq::Ready) {
        return;
    }
    if (running_) {
        Finish();
    }
    if (next_ >= steps_.size()) {
        timer_.stop();
        return;
    }
    running_ = true;
    started_ = Now();
    cpuStarted_ = std::clock();
    if (!Click(steps_[next_])) {
        std::printf("no item %s\n", steps_[next_].c_str());
        std::fflush(stdout);
        std::exit(4);
    }
}

void LoaderMenuScript::Finish() {
    running_ = false;
    const std::string& step = steps_[next_];
    std::printf("step %s %lld %lld\n", step.c_str(), started_, Now());
    std::printf("cpu %s %.3f\n", step.c_str(),
                static_cast<double>(std::clock() - cpuStarted_) / CLOCKS_PER_SEC);
    std::fflush(stdout);
    ++next_;
}

// A menu item by its path, else a push button by its caption.
bool LoaderMenuScript::Click(const std::string& step) {
    if (QAction* item = platform::qt::FindMenuItem(form_->menuBar(), step)) {
        item->trigger();
        return true;
    }
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
        if (platform::qt::PlainCaption(button->text().toStdString()) == step) {
            button->click();
            return true;
        }
    }
    return false;
}

platform::BoxAnswer LoaderMenuScript::Show(const std::string& text, const std::string&,
                                           platform::BoxIcon, platform::BoxButtons buttons) {
    return platform::qt::AnswerScriptBox(text, buttons);
}

void LoaderMenuScript::FatalEnd(const std::string& text, const std::string&) {
    std::printf("fatal %s\n", text.c_str());
    std::fflush(stdout);
    std::abort();
}
