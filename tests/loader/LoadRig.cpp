/*
 * Runs a load sequence step by step against the simulated boot radio on a manual clock, and keeps
 * the sequence's memo as a list of lines. Tick steps the sequence, keeps the highest progress
 * seen, lets one millisecond pass, then Serve hands the peer side's bytes to the radio and sends
 * its reply back down the line. Both constructors load the text table and build the sequence
 * before OpenPeer sets the peer to 38400 bit/s.
 */
#include "tests/loader/LoadRig.h"

#include "loader/LoaderTextTable.h"

void LineMemo::AppendText(const std::string& text) {
    std::string all = Text() + text;
    lines.clear();
    size_t from = 0;
    // Rejoins the kept lines with CRLFs, adds the new text and splits it all again; e.g. lines
    // {"a"} plus "b\r\nc" gives "a\r\nb\r\nc", so lines {"a","b","c"}.
    for (size_t at; (at = all.find("\r\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(all.substr(from, at - from));
    }
    if (from < all.size()) {
        lines.push_back(all.substr(from));
    }
}

void LineMemo::AppendToLastLine(const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    lines.back() += text;
}

std::string LineMemo::Text() const {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

LoadRig::LoadRig(BootRadioFaults faults) : time(1000), radio(faults) {
    texts.SetLines(kLoaderTextTable);
    seq = std::make_unique<clsMainSeq>(texts);
    OpenPeer();
}

LoadRig::LoadRig(const LoaderImage& writer, const LoaderImage& rom) : time(1000) {
    texts.SetLines(kLoaderTextTable);
    seq = std::make_unique<clsMainSeq>(texts, writer, rom);
    OpenPeer();
}

void LoadRig::OpenPeer() {
    platform::SerialSettings settings;
    settings.bitRate = 38400;
    line.Peer().Open();
    line.Peer().Apply(settings);
}

void LoadRig::Serve() {
    uint8_t buffer[4096];
    const int n = line.Peer().Read(buffer, sizeof buffer);
    // A read of zero or fewer bytes still serves the radio, with no bytes and the current time.
    line.SendFromPeer(radio.Receive(buffer, n > 0 ? n : 0, time.Now()));
}

int LoadRig::Tick() {
    const int error = seq->Step();
    maxProgress = std::max(maxProgress, seq->GetProgress());
    time.Advance(1);
    Serve();
    return error;
}

int LoadRig::RunUntil(const std::function<bool()>& done, int limitTicks) {
    for (int n = 0; n < limitTicks && !done(); ++n) {
        if (const int error = Tick()) {
            return error;
        }
    }
    return 0;
}

void LoadRig::ReachReady() {
    // Stops after ten ticks at most, whether or not Ready was reached.
    RunUntil([this] { return seq->GetState() == clsMainSeq::Ready; }, 10);
}

int LoadRig::Load() {
    const int before = seq->GetCompletedCount();
    seq->Start();
    return RunUntil([this, before] { return seq->GetCompletedCount() != before; });
}

int LoadRig::LoadInTicks(bool waking) {
    const int before = seq->GetCompletedCount();
    seq->Start();
    int due = 0;
    for (int ms = 0; ms < 400000 && seq->GetCompletedCount() == before; ++ms) {
        // When waking, steps run only if no deadline is pending, bytes wait, or the port is
        // closed; otherwise the millisecond passes idle.
        if (!waking || due == 0 || seq->GetInQueue() > 0 || !seq->IsPortOpen()) {
            for (int n = 0; n < clsMainSeq::kStateCount; ++n) {
                const int state = seq->GetState();
                if (const int error = seq->Step()) {
                    return error;
                }
                // Steps repeat while each changes the state, at most kStateCount times, so one
                // tick runs through a chain of immediate transitions.
                if (seq->GetState() == state) {
                    break;
                }
            }
            due = seq->MsUntilDue();
        }
        time.Advance(1);
        // The countdown stops at 0.
        due -= due > 0 ? 1 : 0;
        Serve();
    }
    return 0;
}
