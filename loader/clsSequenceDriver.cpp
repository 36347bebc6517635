/*
 * Drives clsMainSeq from the window's ticks. SequenceTick calls RunStep again and again; each
 * RunStep hands the chosen port to the sequence while it is not yet loading, steps it, and then
 * shows either the new state's tip or the error. An error is cleared at once, framed in the memo
 * and shown in a box. NextTickMs picks the pause from the state and from whether the port is being
 * waited on.
 */
#include "loader/clsSequenceDriver.h"

#include <algorithm>
#include <cstdio>

#include "loader/SequenceMemo.h"
#include "loader/clsEnviron.h"
#include "loader/clsGTex.h"
#include "loader/clsMainSeq.h"
#include "loader/clsStrCom.h"
#include "platform/MessageBox.h"
#include "platform/SerialPortPath.h"

namespace {

constexpr const char* kErrorFrame = "\r\n***********************\r\n";

}  // namespace

std::string ComPortDevice(int portNumber) {
    return "COM " + std::to_string(portNumber) + " is " + platform::SerialPortPath(portNumber);
}

clsSequenceDriver::clsSequenceDriver(clsMainSeq& sequence, clsGTex& texts, clsEnviron& environment,
                                     SequenceMemo& memo)
    : sequence_(sequence), texts_(texts), environ_(environment), memo_(memo) {}

void clsSequenceDriver::SequenceTick() {
    // At most kStateCount steps run per tick, so a chain of ever-changing states cannot hold the
    // tick forever. The loop stops at the first error or the first step that leaves the state
    // unchanged.
    for (int n = 0; n < clsMainSeq::kStateCount; ++n) {
        const int before = sequence_.GetState();
        if (!RunStep() || sequence_.GetState() == before) {
            return;
        }
    }
}

int clsSequenceDriver::NextTickMs() const {
    if (sequence_.GetState() == clsMainSeq::Ready) {
        return kIdleTickMs;
    }
    // Bytes already queued, or a port nobody watches, mean the next step may have work: tick again
    // in 1 ms.
    if (!WaitsOnLine()) {
        return kRunningTickMs;
    }
    const int due = sequence_.MsUntilDue();
    // A deadline is held between 1 and 250 ms. For example, 5000 ms left on a step timer gives
    // 250, and 0 gives 1.
    return due == clsMainSeq::kNotDue ? kIdleTickMs : std::clamp(due, kRunningTickMs, kIdleTickMs);
}

bool clsSequenceDriver::WaitsOnLine() const {
    return sequence_.WatchesInput() && sequence_.GetInQueue() == 0;
}

bool clsSequenceDriver::RunStep() {
    // The port follows the environment's choice only up to Ready; once a load runs, the port in
    // use is left alone.
    if (sequence_.GetState() <= clsMainSeq::Ready) {
        sequence_.SetPortNumber(environ_.GetComPort());
    }
    const int error = sequence_.Step();
    if (error != clsMainSeq::Err_None) {
        // Cleared before it is shown, so the next Step does not report the same error again.
        sequence_.ClearError();
        memo_.AppendText(kErrorFrame + ShowSequenceError(error) + kErrorFrame + "\r\n");
        memo_.CaretToEnd();
        return false;
    }
    const int state = sequence_.GetState();
    if (state != lastStateShown_) {
        lastStateShown_ = state;
        ShowTip(state);
        memo_.CaretToEnd();
    }
    return true;
}

// Field 0 of a tip is the state's name; "$" starts a line, "%R" shows the ROM sum on a line
// of its own, "%C" the number of the radio being connected.
void clsSequenceDriver::ShowTip(int state) {
    clsStrCom tip;
    tip.Set(texts_.GetLine("Seq_Mess_SequenceTips", state));
    const int fields = tip.CountFields("@");
    // Field 0 is the state's name and is skipped.
    for (int n = 1; n < fields; ++n) {
        const std::string field = tip.GetField("@", n);
        char text[32];
        if (field == "$") {
            memo_.AddLine("");
        } else if (field == "%R") {
            // The ROM store's sum over 0..0x3FFFF, as four hex digits.
            std::snprintf(text, sizeof text, "Sum=$%04X", sequence_.GetRomStore().Sum(0, 0x3FFFF));
            memo_.AddLine(text);
        } else if (field == "%C") {
            // The count is of completed loads, so the radio being connected is one past it.
            std::snprintf(text, sizeof text, "%d", sequence_.GetCompletedCount() + 1);
            memo_.AppendToLastLine(text);
        } else {
            memo_.AppendToLastLine(field);
        }
    }
}

std::string clsSequenceDriver::ShowSequenceError(int error) {
    std::string text = texts_.GetLine("Seq_Mess_Error_Top", 0);
    clsStrCom line;
    line.Set(texts_.GetLine("Seq_Mess_Error_Main", error));
    bool fatal = false;
    const int fields = line.CountFields("@");
    // Field 0 names the error and is skipped; "%F" adds no text and only marks the error fatal.
    for (int n = 1; n < fields; ++n) {
        const std::string field = line.GetField("@", n);
        if (field == "$") {
            text += "\r\n";
        } else if (field == "%F") {
            fatal = true;
        } else {
            text += field;
        }
    }
    if (error == clsMainSeq::Err_ComOpen) {
        text += "\r\n\r\n" + ComPortDevice(sequence_.GetPortNumber()) + ".";
    }
    platform::Boxes().Show(text, texts_.GetLine("Sys_AppTitle", 0), platform::BoxIcon::Error,
                           platform::BoxButtons::Ok);
    // The box is modal and closes first, so the fatal text is read before the program ends.
    if (fatal) {
        memo_.EndProgram();
    }
    return text;
}
