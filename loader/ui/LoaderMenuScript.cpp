#include "loader/ui/LoaderMenuScript.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include "loader/clsMainSeq.h"
#include "loader/ui/TForm1.h"
#include "platform/qt/ScriptSteps.h"

namespace {

// A step has finished when the sequence is back at Ready, where the window takes Start again.
bool AtReady(const QPointer<TForm1>& form) {
    return form && form->Sequence().GetState() == clsMainSeq::Ready;
}

// A menu item by its path, else a push button by its caption.
std::function<void()> StepAction(TForm1* form, const std::string& step) {
    if (QAction* item = platform::qt::FindMenuItem(form->menuBar(), step)) {
        return [item] { item->trigger(); };
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (platform::qt::PlainCaption(button->text().toStdString()) == step) {
            return [button] { button->click(); };
        }
    }
    return {};
}

}  // namespace

LoaderMenuScript::LoaderMenuScript(TForm1* form, std::vector<std::string> steps)
    : runner_(std::move(steps),
              {.finished = [form = QPointer<TForm1>(form)] { return AtReady(form); },
               .action = [form](const std::string& step) { return StepAction(form, step); }}) {
    runner_.Start();
}

std::unique_ptr<LoaderMenuScript> LoaderMenuScript::FromEnvironment(TForm1* form) {
    std::vector<std::string> steps = platform::qt::ScriptStepsFromEnvironment();
    if (steps.empty()) {
        return nullptr;
    }
    return std::make_unique<LoaderMenuScript>(form, std::move(steps));
}
