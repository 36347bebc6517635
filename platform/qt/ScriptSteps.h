#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

class QAction;
class QMenuBar;

// What the programs' test hooks (MERROW_MENU_SCRIPT) share: the steps of the script, the menu
// item a step names, and the boxes a script answers instead of showing them.
namespace platform::qt {

// The steps of MERROW_MENU_SCRIPT ("File/Open...=/tmp/a.tov;File/Exit"), empty without it.
std::vector<std::string> ScriptStepsFromEnvironment();
// The step's menu path or caption, without the "=<file>" after it.
std::string StepPath(const std::string& step);
// A caption as the user reads it: without the mnemonic marks and the hint after a tab.
std::string PlainCaption(const std::string& caption);
// The menu item at "Menu/Item/...", captions without their "&"; nullptr when there is none.
QAction* FindMenuItem(QMenuBar* bar, const std::string& path);
// A box while a script runs: written to standard output ("box <text>", line breaks as "|")
// and answered Yes or Ok.
BoxAnswer AnswerScriptBox(const std::string& text, BoxButtons buttons);

}  // namespace platform::qt
