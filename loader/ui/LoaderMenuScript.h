#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ScriptRunner.h"

class TForm1;

// The loader's test hook for runs of the built program, as benchmarks run it:
// MERROW_MENU_SCRIPT holds steps separated by ";", each a menu path ("COM Port/COM 2",
// "File/Exit") or a button's caption ("OK" is Start). Once the sequence is at Ready, each step
// is clicked when the one before has finished (the sequence is back at Ready); the steps run,
// print and answer boxes as `platform::qt::ScriptRunner` tells.
class LoaderMenuScript {
public:
    LoaderMenuScript(TForm1* form, std::vector<std::string> steps);

    // The script of the environment for the window, or none.
    static std::unique_ptr<LoaderMenuScript> FromEnvironment(TForm1* form);

private:
    platform::qt::ScriptRunner runner_;
};
