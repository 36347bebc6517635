#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/qt/ScriptRunner.h"

class TForm1;

// The program's test hook for runs of the built program driven through its menu, as
// end-to-end tests and benchmarks run it: MERROW_MENU_SCRIPT holds menu paths separated by ";"
// ("Clone/Read from Radio...;File/Save As...=/tmp/radio.tov;File/Exit"), the captions without
// their "&". Once the window shows, each item is clicked when the one before has finished (the
// window takes input again after its exchange); the steps run, print and answer boxes as
// `platform::qt::ScriptRunner` tells, and a file dialog chooses the path after the step's "=".
class cuiMenuScript : public platform::FileDialogs {
public:
    cuiMenuScript(TForm1* form, std::vector<std::string> steps);
    ~cuiMenuScript() override;
    cuiMenuScript(const cuiMenuScript&) = delete;
    cuiMenuScript& operator=(const cuiMenuScript&) = delete;

    // The script of the environment for the form, or none.
    static std::unique_ptr<cuiMenuScript> FromEnvironment(TForm1* form);

    std::optional<std::string> ChooseOpen(const platform::FileDialogRequest& request) override;
    std::optional<std::string> ChooseSave(const platform::FileDialogRequest& request) override;

private:
    platform::qt::ScriptRunner runner_;
    platform::FileDialogs* previousDialogs_;
};
