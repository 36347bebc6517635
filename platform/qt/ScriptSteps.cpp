/*
 * Reads the semicolon-separated script from the environment and finds the menu item a step's path
 * names, matching captions as a user reads them. Boxes shown during a script are printed on one
 * line and answered with the affirmative button.
 */
#include "platform/qt/ScriptSteps.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <cstdio>

namespace platform::qt {

namespace {

QString Plain(QString caption) {
    caption = caption.section('\t', 0, 0);  // what follows a tab is the item's hint column
    // A doubled && stands for a literal ampersand, so it is parked as QChar(1) while single marks
    // are removed: "Save &&&As" becomes "Save &As".
    caption.replace("&&", QString(QChar(1)));
    caption.remove('&');
    caption.replace(QChar(1), '&');
    return caption;
}

// Matches one path part per depth. A match at the last part is returned; a match with a submenu
// decides the search by descending; a match with neither is passed over.
QAction* FindIn(const QList<QAction*>& actions, const QStringList& path, int depth) {
    for (QAction* action : actions) {
        if (Plain(action->text()) != path[depth]) {
            continue;
        }
        if (depth + 1 == path.size()) {
            return action;
        }
        if (action->menu()) {
            return FindIn(action->menu()->actions(), path, depth + 1);
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> ScriptStepsFromEnvironment() {
    std::vector<std::string> steps;
    const QString script = qEnvironmentVariable("MERROW_MENU_SCRIPT");
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        steps.push_back(step.trimmed().toStdString());
    }
    return steps;
}

std::string StepPath(const std::string& step) {
    return step.substr(0, step.find('='));
}

std::string PlainCaption(const std::string& caption) {
    return Plain(QString::fromStdString(caption)).toStdString();
}

QAction* FindMenuItem(QMenuBar* bar, const std::string& path) {
    const QStringList parts = QString::fromStdString(path).split('/');
    return FindIn(bar->actions(), parts, 0);
}

BoxAnswer AnswerScriptBox(const std::string& text, BoxButtons buttons) {
    QString line = QString::fromStdString(text);
    line.replace('\n', '|');
    std::printf("box %s\n", line.toStdString().c_str());
    std::fflush(stdout);
    // YesNo and YesNoCancel boxes get Yes, every other button set Ok.
    return buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes
                                                                              : BoxAnswer::Ok;
}

}  // namespace platform::qt
