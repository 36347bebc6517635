/*
 * Checks TForm1 built from kLoaderTextTable, with no worker thread. The test calls Timer1Timer
 * itself, one call per tick, while a ManualClock, a FakeSerialLine, recording boxes and Qt timers
 * are installed for the fixture's lifetime. From construction, three ticks bring the sequence to
 * Ready. The tests cover the layout, menus and tool bar, port choice, buttons and keys, the file
 * dialog, and the memo's line limit. One plain test also checks that a table without sizes stops
 * the window from being built.
 */
#include "loader/ui/TForm1.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "loader/LoaderTextTable.h"
#include "loader/clsEnviron.h"
#include "loader/clsGTex.h"
#include "loader/clsMainSeq.h"
#include "platform/ManualClock.h"
#include "platform/SerialPortPath.h"
#include "platform/qt/QtTimerBackend.h"
#include "tests/loader/ui/LoaderTestApp.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/ScopedInstall.h"

namespace {

// The window title; it is also the caption of the message boxes.
const char kTitle[] = "Merrow Rev.2.0 Flash Loader";

// A window whose ticks the test runs itself (no worker thread), on a line of its own and a clock
// that moves only as the sequence waits, so that no time-out depends on how busy the machine is.
class TForm1Test : public ::testing::Test {
protected:
    TForm1Test() {
        testsupport::EnsureLoaderTestApp();
        texts.SetLines(kLoaderTextTable);
        // With runWorker false, no thread drives the sequence; only Tick() does.
        form = std::make_unique<TForm1>(texts, environment, TForm1Options{.runWorker = false});
        form->show();
    }
    ~TForm1Test() override { form.reset(); }

    template <typename T>
    T* Find(const char* name) const {
        return form->findChild<T*>(name);
    }
    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("Memo1"); }
    QString MemoText() const { return Memo()->toPlainText(); }
    // Menu actions by caption (without the hint after a tab); the first with that caption.
    QAction* MenuItem(const QString& caption) const {
        for (QAction* action : form->findChildren<QAction*>()) {
            if (action->text().section('\t', 0, 0) == caption) {
                return action;
            }
        }
        return nullptr;
    }
    QList<QAction*> ToolButtons() const { return Find<QToolBar>("ToolBar1")->actions(); }
    // Each call is one tick of the window's timer handler, running the sequence once.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            form->Timer1Timer();
        }
    }
    // ASSERT_EQ in a helper ends only the helper, not the calling test.
    void TickToReady() {
        Tick(3);
        ASSERT_EQ(form->Sequence().GetState(), clsMainSeq::Ready);
    }
    // COM n sits at tool button n+1 because buttons 0 and 1 are hidden; COM 3 is button 4, and
    // both it and the menu item must be checked.
    bool ComMarked(int port) const {
        return MenuItem(QString("COM &%1").arg(port))->isChecked() &&
               ToolButtons()[port + 1]->isChecked();
    }

    testsupport::RecordingBoxes boxes;
    platform::ManualClock clock;
    // Installs the manual clock for the fixture's lifetime, so sequence time moves only as the
    // sequence waits.
    testsupport::ScopedClock clockInstalled{&clock};
    testsupport::FakeSerialLine line;
    platform::qt::QtTimerBackend timers;
    testsupport::ScopedTimers timersInstalled{&timers};
    clsGTex texts;
    clsEnviron environment{"Fennmoor window test " + std::to_string(getpid())};
    // Declared last, so it is destroyed before every other member of the fixture.
    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1Test, WindowIsBuiltFromTheTable) {
    EXPECT_EQ(form->windowTitle(), kTitle);
    EXPECT_EQ(form->size(), QSize(560, 400));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());  // a single-size border

    const QList<QAction*> bar = form->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "&File");
    // The File menu exists but is hidden; only the COM Port menu shows.
    EXPECT_FALSE(bar[0]->isVisible());
    EXPECT_EQ(bar[1]->text(), "&COM Port");
    QStringList file;
    for (QAction* item : bar[0]->menu()->actions()) {
        file << item->text();
    }
    EXPECT_EQ(file, QStringList({"&Open", "E&xit"}));
    QStringList ports;
    for (QAction* item : bar[1]->menu()->actions()) {
        ports << item->text().section('\t', 0, 0);
    }
    EXPECT_EQ(ports, QStringList({"COM &1", "COM &2", "COM &3", "COM &4"}));

    const QList<QAction*> tools = ToolButtons();
    ASSERT_EQ(tools.size(), TForm1::kToolButtons);
    // The first two tool buttons are hidden; every button from index 2 on is visible and has an
    // icon.
    EXPECT_FALSE(tools[0]->isVisible());
    EXPECT_FALSE(tools[1]->isVisible());
    for (int n = 2; n < TForm1::kToolButtons; ++n) {
        EXPECT_TRUE(tools[n]->isVisible());
        EXPECT_FALSE(tools[n]->icon().isNull());
    }

    EXPECT_EQ(Find<QPushButton>("Button_Start")->text(), "OK");
    EXPECT_EQ(Find<QPushButton>("Button_Cancel")->text(), "Cancel");
    EXPECT_EQ(Find<QPushButton>("Button_Exit")->text(), "Exit");
    EXPECT_TRUE(Memo()->isReadOnly());
    // The memo starts with the title line and ends with a blank line, three lines in all.
    EXPECT_TRUE(MemoText().startsWith(QString(kTitle) + "\n"));
    EXPECT_TRUE(MemoText().endsWith("\n\n"));
    EXPECT_EQ(form->MemoLineCount(), 3);
    const QProgressBar* progress = Find<QProgressBar>("ProgressBar1");
    EXPECT_EQ(progress->minimum(), 0);
    // Progress runs from 0 to 255, not 0 to 100.
    EXPECT_EQ(progress->maximum(), 255);
    EXPECT_EQ(Memo()->font().family(), "Arial");
    EXPECT_EQ(Memo()->font().pointSize(), 10);
    // The buttons share the bar's edges and the memo ends above them.
    const QRect start = Find<QPushButton>("Button_Start")->geometry();
    const QRect exit = Find<QPushButton>("Button_Exit")->geometry();
    EXPECT_EQ(start.left(), progress->geometry().left());
    EXPECT_EQ(exit.right(), progress->geometry().right());
    // QRect::bottom() is top plus height minus 1, so adding 1 gives the memo's lower edge, 8
    // pixels above the buttons.
    EXPECT_EQ(Memo()->geometry().bottom() + 1, start.top() - 8);

    const QFileDialog& dialog = form->OpenDialog();
    EXPECT_EQ(dialog.defaultSuffix(), "mot");
    EXPECT_EQ(dialog.nameFilters(), QStringList({"ROM image files (*.mot)", "All files (*.*)"}));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    // The program directory ends with a slash, while absolutePath() has none, hence the added "/".
    EXPECT_EQ(dialog.directory().absolutePath() + "/",
              QString::fromStdString(environment.GetProgramDir()));
}

// Each COM item names the device its number stands for, as it is when the menu opens.
TEST_F(TForm1Test, ComPortMenuNamesEachDevice) {
    QMenu* ports = form->menuBar()->actions()[1]->menu();
    // Before the menu is shown, each item names the device from SerialPortPath.
    EXPECT_EQ(MenuItem("COM &2")->text(),
              "COM &2\t" + QString::fromStdString(platform::SerialPortPath(2)));
    qputenv("MERROW_COM2", "/dev/merrow-adapter");
    // Opening the menu makes each item name its device anew, now under the changed environment.
    ports->popup(form->mapToGlobal(QPoint(0, 0)));
    const QString shown = MenuItem("COM &2")->text();
    ports->close();
    // Removed so other tests see the default device for COM 2.
    qunsetenv("MERROW_COM2");
    EXPECT_EQ(shown, "COM &2\t/dev/merrow-adapter");
}

TEST_F(TForm1Test, FirstTicksWarnAndSettleInReadyOnComOne) {
    TickToReady();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The first ticks show one warning box before the sequence reaches Ready.
    EXPECT_EQ(boxes.boxes[0].text, "For the Merrow/Selkie Conventional RADIOs ONLY.\n");
    EXPECT_EQ(boxes.boxes[0].caption, kTitle);
    EXPECT_TRUE(Find<QPushButton>("Button_Start")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Button_Cancel")->isEnabled());
    EXPECT_TRUE(ComMarked(1));
    EXPECT_TRUE(MemoText().contains("Sum=$"));
    EXPECT_TRUE(MemoText().contains("Connect Transceiver (No.1)."));
    EXPECT_EQ(form->windowTitle(), kTitle);  // progress 0: the bare title
}

// The port can be chosen from the menu or the tool bar, but only while no load runs.
TEST_F(TForm1Test, ComPortChangesOnlyBetweenLoads) {
    TickToReady();
    // In Ready a menu item changes the stored port and moves both marks.
    MenuItem("COM &3")->trigger();
    EXPECT_EQ(environment.GetComPort(), 3);
    EXPECT_TRUE(ComMarked(3));
    EXPECT_FALSE(ComMarked(1));
    // Tool button 3 is COM 2, by the n+1 rule.
    ToolButtons()[3]->trigger();  // COM 2
    EXPECT_EQ(environment.GetComPort(), 2);
    EXPECT_TRUE(ComMarked(2));

    // Once Start has put the sequence in Start_, the menu and tool bar changes that follow are
    // ignored.
    form->Button_StartClick();
    ASSERT_EQ(form->Sequence().GetState(), clsMainSeq::Start_);
    MenuItem("COM &4")->trigger();
    ToolButtons()[2]->trigger();  // COM 1
    EXPECT_EQ(environment.GetComPort(), 2);
    EXPECT_TRUE(ComMarked(2));
    EXPECT_FALSE(ComMarked(4));
    EXPECT_FALSE(ComMarked(1));
}

TEST_F(TForm1Test, CancelFramesItsTextAndTheNextTickIsReady) {
    TickToReady();
    // Cancel does nothing in Ready, so no cancel frame is written.
    form->Button_CancelClick();  // nothing to cancel in Ready
    EXPECT_FALSE(MemoText().contains("* Cancel *"));
    form->Button_StartClick();
    // Start and Cancel swap their enabled states on the next tick, not on the click.
    Tick();
    EXPECT_FALSE(Find<QPushButton>("Button_Start")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Button_Cancel")->isEnabled());
    form->Button_CancelClick();
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Standby);
    EXPECT_TRUE(MemoText().endsWith("\n\n* Cancel *\n\n"));
    // Two ticks take Standby back to Ready, where Start is enabled again.
    Tick(2);
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Ready);
    EXPECT_TRUE(Find<QPushButton>("Button_Start")->isEnabled());
}

// In Standby Start asks for an S-record file instead; a chosen file replaces the one before.
TEST_F(TForm1Test, StartInStandbyAsksForAFile) {
    TickToReady();
    form->Button_StartClick();
    // Cancel right after Start leaves the sequence in Standby, where Start asks for a file.
    form->Button_CancelClick();
    ASSERT_EQ(form->Sequence().GetState(), clsMainSeq::Standby);
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("rom-" + std::to_string(getpid()) + ".mot");
    // Writes a one-line S-record file for the dialog to accept.
    std::ofstream(file) << "S00600004844521B\n";
    QFileDialog& dialog = form->OpenDialog();
    bool shown = false;
    // A zero-delay timer fires only once an event loop runs, so it fires inside the dialog that
    // the click below opens.
    QTimer::singleShot(0, [&] {
        shown = dialog.isVisible();
        dialog.setDirectory(QString::fromStdString(file.parent_path().string()));
        dialog.selectFile(QString::fromStdString(file.filename().string()));
        static_cast<QDialog&>(dialog).accept();  // checks the file, as OK does
    });
    form->Button_StartClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->Sequence().GetRomFileName(), file.string());
    // Choosing a file sets the ROM file name but does not start a load.
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Standby);
    std::filesystem::remove(file);
}

TEST_F(TForm1Test, EnterPressesStartAndEscapeCancel) {
    TickToReady();
    form->activateWindow();
    // Key events reach the window only once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Memo()->setFocus();
    QTest::keyClick(Memo(), Qt::Key_Return);
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Start_);
    // Escape works through the Cancel button, which stays disabled until the next tick.
    QTest::keyClick(form.get(), Qt::Key_Escape);  // Cancel is enabled by the next tick only
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Start_);
    Tick();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->Sequence().GetState(), clsMainSeq::Standby);
}

// At 121 lines after a tick the first ten go; 120 stay as they are.
TEST_F(TForm1Test, MemoKeepsItsLineLimit) {
    TickToReady();
    Memo()->setPlainText("");
    for (int n = 1; n <= 120; ++n) {
        Memo()->appendPlainText(QString("line %1").arg(n));
    }
    // At 120 lines a tick leaves the memo as it is.
    Tick();
    EXPECT_EQ(form->MemoLineCount(), 120);
    Memo()->appendPlainText("line 121");
    Tick();
    EXPECT_EQ(form->MemoLineCount(), 111);
    EXPECT_TRUE(MemoText().startsWith("line 11\n"));
    EXPECT_TRUE(MemoText().endsWith("line 121"));
}

// A size the table does not hold is the class library's conversion failure, which ends the
// program with its box (apps/fennmoor); the window is not built.
TEST(TForm1TableTest, ASizeThatIsNoNumberFailsTheWindow) {
    testsupport::EnsureLoaderTestApp();
    // A table with only a title and its end marker holds no sizes.
    static const char* const lines[] = {"#Sys_AppTitle", "Title", "#End_Of_Ovl"};
    clsGTex texts;
    texts.SetLines(lines);
    clsEnviron environment("Fennmoor table test " + std::to_string(getpid()));
    try {
        TForm1 form(texts, environment, TForm1Options{.runWorker = false});
        // Reached only if the window is built anyway.
        FAIL();
    } catch (const std::invalid_argument& failure) {
        // The quoted text is what the texts give for the missing size, and converting it to an
        // integer throws.
        EXPECT_STREQ(failure.what(), "'**** ERROR !!! ****' is not a valid integer value.");
    }
}

}  // namespace
