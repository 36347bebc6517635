/*
 * Simulates a serial cable between program ends made by CreateSerialDevice and one peer end. Each
 * End checks it is open and not unplugged, then forwards its call to the line with its Side.
 * Written bytes wait in the writer's output queue and reach the other side's input only when a
 * Drain runs, which every line operation does first. A Drain pays out bytes from time credit
 * earned at the writer's bit rate. After each call of the peer's end, WakeProgram fires the newest
 * registered Watch if input is waiting.
 */
#include "tests/support/FakeSerialLine.h"

#include <algorithm>
#include <functional>

#include "platform/CurrentClock.h"

namespace testsupport {

namespace {

// A byte costs 10 bits, and credit is kept as bit rate times milliseconds, so one byte needs 10 ×
// 1000 bit-milliseconds.
constexpr uint64_t kBitMsPerByte = 10 * 1000;

uint32_t Now() {
    return platform::CurrentClock().TickCount();
}

}  // namespace

class FakeSerialLine::Watch : public platform::InputWatch {
public:
    Watch(FakeSerialLine& line, std::function<void()> onInput)
        : line_(line), onInput_(std::move(onInput)) {
        // Registering in the constructor makes the newest watch the one WakeProgram fires; an
        // older one is no longer reached.
        line_.programWatch_ = this;
    }
    ~Watch() override {
        // Clears the line's pointer only if it still names this watch, so dropping an older watch
        // leaves a newer one registered.
        if (line_.programWatch_ == this) {
            line_.programWatch_ = nullptr;
        }
    }
    void Arm() override { armed_ = true; }
    // Disarms before the call, which may drop the watch.
    void Fire() {
        if (armed_) {
            armed_ = false;
            // The local copy keeps the callable alive even if the callback destroys this watch;
            // since armed_ is already false, this watch does not fire again until Arm is called.
            std::function<void()> onInput = onInput_;
            onInput();
        }
    }

private:
    FakeSerialLine& line_;
    std::function<void()> onInput_;
    bool armed_ = false;
};

// One end as a device. Several may exist for the program's side (one per cmcComm open);
// each closes only what it opened.
class FakeSerialLine::End : public platform::SerialDevice {
public:
    End(FakeSerialLine& line, Side side) : line_(line), side_(side) {}
    ~End() override { Close(); }

    bool Open() override {
        // An End opens at most once, and the shared state also refuses a second open of the same
        // side, so only one program End holds the line at a time.
        if (opened_) {
            return false;
        }
        opened_ = line_.Open(side_);
        return opened_;
    }
    void Close() override {
        if (opened_) {
            line_.Close(side_);
            opened_ = false;
        }
    }
    bool Purge() override { return Usable() && line_.Purge(side_); }
    bool Apply(const platform::SerialSettings& settings) override {
        return Usable() && line_.Apply(side_, settings);
    }
    // Through Woken the peer's queries, reads and writes wake the program; the peer's Purge and
    // Apply do not go through it.
    int InQueue() override { return Woken(Usable() ? line_.InQueue(side_) : -1); }
    int OutQueue() override { return Woken(Usable() ? line_.OutQueue(side_) : -1); }
    int Read(uint8_t* buffer, int n) override {
        return Woken(Usable() ? line_.Read(side_, buffer, n) : -1);
    }
    int Write(const uint8_t* data, int n) override {
        return Woken(Usable() ? line_.Write(side_, data, n) : -1);
    }
    std::unique_ptr<platform::InputWatch> WatchInput(std::function<void()> onInput) override {
        // Only an open program end can be watched; the peer's end and a closed end get nullptr.
        if (side_ != Side::Program || !opened_) {
            return nullptr;
        }
        return std::make_unique<Watch>(line_, std::move(onInput));
    }

private:
    bool Usable() const { return opened_ && !line_.end(side_).unplugged; }
    // A call of the peer's end may wake the program's.
    int Woken(int result) {
        if (side_ == Side::Peer) {
            line_.WakeProgram();
        }
        return result;
    }

    FakeSerialLine& line_;
    Side side_;
    bool opened_ = false;
};

// The peer's End lives as long as the line, so Peer() returns the same device every time.
FakeSerialLine::FakeSerialLine() : peer_(std::make_unique<End>(*this, Side::Peer)) {}

FakeSerialLine::~FakeSerialLine() = default;

std::unique_ptr<platform::SerialDevice> FakeSerialLine::CreateSerialDevice(int portNumber) {
    lastPort_ = portNumber;
    return std::make_unique<End>(*this, Side::Program);
}

platform::SerialDevice& FakeSerialLine::Peer() {
    return *peer_;
}

void FakeSerialLine::StallDrain(Side side, bool stall) {
    // Draining first lets bytes already due move before the stall takes effect.
    Drain();
    end(side).stalled = stall;
}

bool FakeSerialLine::Dtr(Side side) const {
    const EndState& state = ends_[index(side)];
    return state.open && state.settings.dtrControl != 0;
}

bool FakeSerialLine::Rts(Side side) const {
    const EndState& state = ends_[index(side)];
    return state.open && state.settings.rtsControl != 0;
}

void FakeSerialLine::WakeProgram() {
    Drain();
    if (programWatch_ && !end(Side::Program).input.empty()) {
        programWatch_->Fire();
    }
}

void FakeSerialLine::SendFromPeer(const sim::LineOutput& output) {
    output.ForEach(
        [this](const uint8_t* data, size_t n) { peer_->Write(data, static_cast<int>(n)); },
        [this](int byteTimes) {
            // Draining first brings the peer's lastDrain up to now; otherwise time spent idle
            // before the pause would count towards it and let it pass at once.
            Drain();
            EndState& state = end(Side::Peer);
            state.output.insert(state.output.end(), byteTimes, sim::LineOutput::kPause);
            state.pauses += byteTimes;
        });
}

std::vector<uint8_t> FakeSerialLine::Written(Side side) const {
    std::vector<uint8_t> written;
    for (const ByteRecord& record : bytes) {
        if (record.from == side) {
            written.push_back(record.value);
        }
    }
    return written;
}

void FakeSerialLine::Drain() {
    uint32_t now = Now();
    DrainFrom(Side::Program, now);
    DrainFrom(Side::Peer, now);
}

void FakeSerialLine::DrainFrom(Side side, uint32_t now) {
    EndState& from = end(side);
    // Unsigned subtraction gives the right elapsed time even when the tick count wraps.
    uint32_t elapsed = now - from.lastDrain;
    from.lastDrain = now;
    if (from.output.empty() || from.stalled) {
        // Idle or stalled time earns no credit, so later output starts from zero rather than
        // leaving in a burst.
        from.credit = 0;
        return;
    }
    from.credit += static_cast<uint64_t>(elapsed) * from.settings.bitRate;
    // Example: at 9600 bit/s after 11 ms the credit is 105600, so 10 bytes are due and 5600
    // carries over; with only 4 bytes queued, all 4 go and the credit drops to 0.
    uint64_t due = std::min<uint64_t>(from.credit / kBitMsPerByte, from.output.size());
    std::deque<uint8_t>& to = other(side).input;
    for (uint64_t i = 0; i < due; ++i) {
        const int16_t slot = from.output.front();
        from.output.pop_front();
        // A pause slot uses up one byte time but delivers nothing.
        if (slot == sim::LineOutput::kPause) {
            --from.pauses;
        } else {
            to.push_back(static_cast<uint8_t>(slot));
        }
    }
    from.credit = from.output.empty() ? 0 : from.credit - due * kBitMsPerByte;
}

void FakeSerialLine::Record(Side side, Event event) {
    lines.push_back({Now(), side, event, end(side).settings});
}

void FakeSerialLine::ClearOutput(EndState& state) {
    state.output.clear();
    state.pauses = 0;
}

bool FakeSerialLine::Open(Side side) {
    EndState& state = end(side);
    if (state.open || state.refuseOpen || state.unplugged) {
        return false;
    }
    Drain();
    state.open = true;
    // Input is cleared after the drain, so anything that reached this side while it was closed is
    // dropped.
    state.input.clear();
    ClearOutput(state);
    Record(side, Event::Open);
    return true;
}

void FakeSerialLine::Close(Side side) {
    // Draining first lets bytes already due leave before this side's output is discarded.
    Drain();
    EndState& state = end(side);
    // What has not left the end yet is lost with the close.
    state.open = false;
    state.input.clear();
    ClearOutput(state);
    Record(side, Event::Close);
}

bool FakeSerialLine::Purge(Side side) {
    Drain();
    end(side).input.clear();
    ClearOutput(end(side));
    Record(side, Event::Purge);
    return true;
}

bool FakeSerialLine::Apply(Side side, const platform::SerialSettings& settings) {
    // A zero bit rate would never earn credit, so output would stay queued for good.
    if (end(side).refuseSettings || settings.bitRate == 0) {
        return false;
    }
    // Bytes already on their way leave at the old rate.
    Drain();
    end(side).settings = settings;
    Record(side, Event::Apply);
    return true;
}

int FakeSerialLine::InQueue(Side side) {
    Drain();
    return static_cast<int>(end(side).input.size());
}

int FakeSerialLine::OutQueue(Side side) {
    Drain();
    // Pause slots are subtracted so only real bytes count as waiting to leave.
    return static_cast<int>(end(side).output.size()) - end(side).pauses;
}

int FakeSerialLine::Read(Side side, uint8_t* buffer, int n) {
    Drain();
    // The failure is one-shot: the flag clears and the next read works normally.
    if (end(side).failRead) {
        end(side).failRead = false;
        return -1;
    }
    std::deque<uint8_t>& input = end(side).input;
    // A negative n reads nothing; a larger n reads only what is waiting.
    int count = std::clamp(n, 0, static_cast<int>(input.size()));
    std::copy_n(input.begin(), count, buffer);
    input.erase(input.begin(), input.begin() + count);
    return count;
}

int FakeSerialLine::Write(Side side, const uint8_t* data, int n) {
    Drain();
    EndState& state = end(side);
    // A negative count is taken as 0; a pending ShortenNextWrite caps this one write and is then
    // cleared.
    int accepted = std::max(n, 0);
    if (state.shortWrite >= 0) {
        accepted = std::min(accepted, state.shortWrite);
        state.shortWrite = -1;
    }
    uint32_t now = Now();
    for (int i = 0; i < accepted; ++i) {
        state.output.push_back(data[i]);
        // Each accepted byte is logged with the time and bit rate in force, though it reaches the
        // other side only on a later drain.
        bytes.push_back({now, side, state.settings.bitRate, data[i]});
    }
    return accepted;
}

}  // namespace testsupport
