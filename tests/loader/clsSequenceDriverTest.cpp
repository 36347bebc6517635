/*
 * Checks clsSequenceDriver against a LoadRig, which simulates the radio, with a LineMemo recording
 * what the driver writes to the memo. DriverRig hands the rig's sequence, the texts, an
 * environment and the memo to the driver. Its TickUntil repeats three steps in order: one driver
 * tick, one unit of rig time, then the rig's answers. Each test ticks the sequence to Ready first
 * and then starts a load. It then checks memo lines, message boxes, error texts or the tick pace.
 */
#include "loader/clsSequenceDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "loader/clsEnviron.h"
#include "tests/loader/LoadRig.h"

namespace {

// Members are built in declaration order, so the driver comes last and rig, environ and memo
// already exist when it takes them.
class DriverRig {
public:
    // The faults go only to the rig; the driver's first argument dereferences rig.seq, which is
    // valid because rig is built first.
    explicit DriverRig(BootRadioFaults faults = {})
        : rig(faults), driver(*rig.seq, rig.texts, environ, memo) {}

    // Driver ticks until done() holds, each followed by the radio's answers.
    void TickUntil(const std::function<bool()>& done, int limit = 400000) {
        // The limit ends the loop if done() never holds, so a stuck sequence fails the test's
        // later expectations instead of hanging it.
        for (int n = 0; n < limit && !done(); ++n) {
            driver.SequenceTick();
            // Advancing the rig's clock by one each tick lets the sequence's waits and time-outs
            // run out.
            rig.time.Advance(1);
            rig.Serve();
        }
    }
    // Matches whole memo lines only; a line that merely contains the text does not count.
    bool Has(const std::string& line) const {
        return std::find(memo.lines.begin(), memo.lines.end(), line) != memo.lines.end();
    }

    LoadRig rig;
    clsEnviron environ{"Merrow loader driver test"};
    LineMemo memo;
    clsSequenceDriver driver;
};

TEST(clsSequenceDriver, ShowsTheTipOfEachNewState) {
    DriverRig d;
    d.TickUntil([&] { return d.rig.seq->GetState() == clsMainSeq::Ready; });
    // A tick that finds the state unchanged must write nothing, so the expected lines below show
    // Ready's tip once.
    d.driver.SequenceTick();  // Ready again: no second tip
    char sum[16];
    // The sum covers 0 to 0x3FFFF and is shown as four upper-case hex digits after "Sum=$".
    std::snprintf(sum, sizeof sum, "Sum=$%04X", d.rig.seq->GetRomStore().Sum(0, 0x3FFFF));
    const std::vector<std::string> expected = {
        sum,
        "=========================",
        "Use the Dunlace (USB type) cloning cable for operation.",
        "Connect Transceiver (No.1).",
        "Then Push [OK] to Start Writing.",
        "Please turn radio off and back on again for data transfer to begin.",
        ""};
    EXPECT_EQ(d.memo.lines, expected);
    // Three tips mean three caret moves, one per state that has a tip.
    EXPECT_EQ(d.memo.caretMoves, 3);  // the tips of states 2, 3 and 7
}

TEST(clsSequenceDriver, AWholeLoadIsLoggedAndCountsTheRadio) {
    DriverRig d;
    // Port 3 must reach the serial line, as checked against LastPortNumber below.
    d.environ.SetComPort(3);
    d.TickUntil([&] { return d.rig.seq->GetState() == clsMainSeq::Ready; });
    d.rig.seq->Start();
    d.TickUntil([&] { return d.rig.seq->GetCompletedCount() == 1; });
    EXPECT_EQ(d.rig.line.LastPortNumber(), 3);
    EXPECT_TRUE(d.Has("COM Open.....[OK]"));
    EXPECT_TRUE(d.Has("Connecting.....[OK]"));
    EXPECT_TRUE(d.Has("Pre Processing.....[OK]"));
    EXPECT_TRUE(d.Has("Writing ROM Data.....[OK]"));
    EXPECT_TRUE(d.Has("Disconnecting.....[OK]"));
    EXPECT_TRUE(d.Has("Completed (No.1)."));
    // One more tick after completion shows the next tip, whose counter is now 2.
    d.driver.SequenceTick();
    EXPECT_TRUE(d.Has("Connect Transceiver (No.2)."));
    EXPECT_TRUE(d.rig.boxes.boxes.size() == 1u);  // only the opening warning
}

TEST(clsSequenceDriver, AnErrorIsFramedInTheMemoAndBoxed) {
    BootRadioFaults faults;
    // With no answer to the boot request, the load fails with the boot-mode error.
    faults.noBootAnswer = true;
    DriverRig d(faults);
    d.TickUntil([&] { return d.rig.seq->GetState() == clsMainSeq::Ready; });
    d.rig.seq->Start();
    // The first box is the opening warning, so a second box is the error.
    d.TickUntil([&] { return d.rig.boxes.boxes.size() == 2u; });
    const testsupport::RecordingBoxes::Box& box = d.rig.boxes.boxes.back();
    EXPECT_THAT(box.text, testing::StartsWith(
                              "Error \r\nCannot make boot mode.\r\n\r\nCheck the following:"));
    EXPECT_EQ(box.caption, "Merrow Rev.2.0 Flash Loader");
    EXPECT_EQ(box.icon, platform::BoxIcon::Error);
    const std::string memo = d.memo.Text();
    // The memo frames the box text in star lines joined by CRLF and ends it with a blank line.
    EXPECT_NE(memo.find("\r\n***********************\r\n" + box.text +
                        "\r\n***********************\r\n\r\n"),
              std::string::npos);
    EXPECT_FALSE(d.memo.ended);
}

// A port that will not open: the box says which device the number stands for here.
TEST(clsSequenceDriver, APortThatWillNotOpenNamesItsDevice) {
    // Set before the rig is built, so the error text can name this device for COM 3.
    setenv("MERROW_COM3", "/dev/merrow-cable", 1);
    DriverRig d;
    d.environ.SetComPort(3);
    d.TickUntil([&] { return d.rig.seq->GetState() == clsMainSeq::Ready; });
    d.rig.line.RefuseOpen(testsupport::FakeSerialLine::Side::Program, true);
    d.rig.seq->Start();
    d.TickUntil([&] { return d.rig.boxes.boxes.size() == 2u; });
    // Removed so later tests see the default device for COM 3.
    unsetenv("MERROW_COM3");
    EXPECT_THAT(d.rig.boxes.boxes.back().text,
                testing::EndsWith("- The COM port settings.\r\n\r\nCOM 3 is /dev/merrow-cable."));
}

TEST(clsSequenceDriver, ErrorTextsJoinTheirFields) {
    DriverRig d;
    // ShowSequenceError returns the joined text; only its start is fixed for the bitrate error.
    EXPECT_THAT(d.driver.ShowSequenceError(clsMainSeq::Err_Bitrate),
                testing::StartsWith("Error in bitrate setting.\r\n\r\n"));
    EXPECT_EQ(d.driver.ShowSequenceError(clsMainSeq::Err_Product),
              "Error !\r\n\r\nIllegal ESN.\r\nFirmware update was cancelled.");
    // A format error has no checklist: just the heading and the one line.
    EXPECT_EQ(d.driver.ShowSequenceError(clsMainSeq::Err_RomImage_Format),
              "Error \r\nIllegal ROM image file format.");
}

// Steps run on until one leaves the state as it was; the pace is fast only while a load runs
// (a port without an input wake, as here, cannot be waited on: a tick a millisecond).
TEST(clsSequenceDriver, OneTickRunsOnToAStateThatWaits) {
    DriverRig d;
    d.TickUntil([&] { return d.rig.seq->GetState() == clsMainSeq::Ready; });
    // In Ready no load runs, so the driver asks for the idle pace.
    EXPECT_EQ(d.driver.NextTickMs(), clsSequenceDriver::kIdleTickMs);
    d.rig.seq->Start();
    // A single tick runs every step that moves the state on, stopping at the first one that leaves
    // it unchanged.
    d.driver.SequenceTick();
    // Start, open, the three line states and the set-up, then the first probe waits.
    EXPECT_EQ(d.rig.seq->GetState(), clsMainSeq::Boot_Check_Loop);
    EXPECT_TRUE(d.Has("COM Open.....[OK]"));
    // The fake line gives no input wake, so the driver cannot wait on it and ticks at the running
    // pace instead.
    EXPECT_FALSE(d.driver.WaitsOnLine());
    EXPECT_EQ(d.driver.NextTickMs(), clsSequenceDriver::kRunningTickMs);
}

}  // namespace
