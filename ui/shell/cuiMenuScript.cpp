/*
 * Runs a list of menu steps against the main window and answers its file dialogs meanwhile. The
 * runner gets two callbacks, one for whether the window takes input and one for the action of a
 * step, and it starts once the form shows. The destructor restores the dialogs that were replaced
 * at construction.
 */
#include "ui/shell/cuiMenuScript.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include "platform/qt/ScriptSteps.h"
#include "ui/shell/TForm1.h"
#include "ui/shell/cuiShownProbe.h"

namespace {

// A step has finished when the window takes input again.
bool TakesInput(const QPointer<TForm1>& form) {
    // A destroyed form leaves the pointer null, so its step never counts as finished.
    return form && form->IsFormEnabled();
}

// Returns an empty function when no menu item matches the step's path.
std::function<void()> StepAction(TForm1* form, const std::string& step) {
    QAction* item = platform::qt::FindMenuItem(form->menuBar(), platform::qt::StepPath(step));
    if (!item) {
        return {};
    }
    return [item] { item->trigger(); };
}

}  // namespace

cuiMenuScript::cuiMenuScript(TForm1* form, std::vector<std::string> steps)
    : runner_(std::move(steps),
              {.finished = [form = QPointer<TForm1>(form)] { return TakesInput(form); },
               .action = [form](const std::string& step) { return StepAction(form, step); }}),
      previousDialogs_(&platform::Dialogs()) {
    platform::InstallFileDialogs(this);
    // The runner starts only when the probe reports that the form has shown.
    new cuiShownProbe(form, [this] { runner_.Start(); });
}

cuiMenuScript::~cuiMenuScript() {
    platform::InstallFileDialogs(previousDialogs_);
}

std::unique_ptr<cuiMenuScript> cuiMenuScript::FromEnvironment(TForm1* form) {
    std::vector<std::string> steps = platform::qt::ScriptStepsFromEnvironment();
    // An environment without steps yields no script at all.
    if (steps.empty()) {
        return nullptr;
    }
    return std::make_unique<cuiMenuScript>(form, std::move(steps));
}

// Both open and save answer with the current step's file, whatever the request.
std::optional<std::string> cuiMenuScript::ChooseOpen(const platform::FileDialogRequest&) {
    return runner_.StepFile();
}

std::optional<std::string> cuiMenuScript::ChooseSave(const platform::FileDialogRequest&) {
    return runner_.StepFile();
}
