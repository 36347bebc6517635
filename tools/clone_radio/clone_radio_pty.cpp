// The simulated clone radio as a program on the master side of a pty, for end-to-end runs of
// the cloning program and for benchmarks. Prints the slave device's path, then serves until
// SIGINT or SIGTERM; then prints the bytes it sent, their time on the line and the pauses
// before its answers (paced only). Without a memory file it is a radio of the model type
// (--model, PMR by default) set up with a few channels, which a clone read takes as it is.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/clone_bench/RadioMemory.h"
#include "tools/clone_radio/CloneCable.h"
#include "tools/clone_radio/CloneRadio.h"
#include "tools/clone_radio/PtyPeer.h"

namespace {

// The signal handler sets this and the serve loop in main tests it; a volatile sig_atomic_t is the
// type a handler may write.
volatile std::sig_atomic_t stop = 0;

void OnSignal(int) {
    stop = 1;
}

struct FaultName {
    const char* name;
    sim::CloneFaultKind kind;
};
// The names that --fault and --fault-once accept, mapped to the radio's fault kinds; Usage lists
// them in this order.
constexpr FaultName kFaults[] = {
    {"garbage-identity", sim::CloneFaultKind::GarbageBeforeIdentity},
    {"garbage-data", sim::CloneFaultKind::GarbageBeforeData},
    {"garbage-end", sim::CloneFaultKind::GarbageBeforeEnd},
    {"bad-checksum", sim::CloneFaultKind::BadChecksum},
    {"lower-case", sim::CloneFaultKind::LowerCaseHex},
    {"wrong-length", sim::CloneFaultKind::WrongLength},
    {"drop-frame", sim::CloneFaultKind::DropFrame},
    {"outside-data", sim::CloneFaultKind::OutsideData},
    {"wrong-count", sim::CloneFaultKind::WrongCount},
    {"wrong-signature", sim::CloneFaultKind::WrongSignature},
    {"refuse-request", sim::CloneFaultKind::RefuseRequest},
    {"refuse-ack", sim::CloneFaultKind::RefuseAck},
    {"end-ng", sim::CloneFaultKind::EndAnswerNg},
    {"silent-identity", sim::CloneFaultKind::SilentIdentity},
    {"silent-data", sim::CloneFaultKind::SilentFromData},
    {"silent-request-ack", sim::CloneFaultKind::SilentRequestAck},
    {"silent-ack", sim::CloneFaultKind::SilentAck},
    {"noisy-ack", sim::CloneFaultKind::NoiseBeforeAck},
    {"silent-end-answer", sim::CloneFaultKind::SilentEndAnswer},
};

// The model types by their names on the command line.
constexpr PerModelType<const char*> kModelNames =
    EachModelType<const char*>({"lmr", "pmr", "vask-pmr", "mdc-lmr", "mdc-pmr"});

// A linear search of the model table by command-line name. It returns null for an unknown name,
// which main uses to reject the value of --model.
const ModelTypeFacts* FindModel(const std::string& name) {
    for (const ModelTypeFacts& m : kModelTypeTable) {
        if (name == kModelNames[m.type])
            return &m;
    }
    return nullptr;
}

struct EchoFaultName {
    const char* name;
    sim::EchoFaultKind kind;
};
// The names that --echo-fault accepts, mapped to the cable's echo fault kinds.
constexpr EchoFaultName kEchoFaults[] = {
    {"wrong", sim::EchoFaultKind::Wrong},
    {"missing", sim::EchoFaultKind::Missing},
    {"swapped", sim::EchoFaultKind::Swapped},
};

void Usage() {
    std::fprintf(stderr,
                 "usage: clone_radio_pty [--pace] [--link PATH] [--memory FILE] [--save FILE]\n"
                 "         [--model lmr|pmr|vask-pmr|mdc-lmr|mdc-pmr]\n"
                 "         [--rate BITS] [--last HEX] [--fault NAME[:INDEX[:ADDRESS]]]...\n"
                 "         [--fault-once NAME[:INDEX[:ADDRESS]]]...\n"
                 "         [--echo-fault wrong|missing|swapped:COMMAND[:INDEX]]...\n"
                 "faults:");
    for (const FaultName& f : kFaults)
        std::fprintf(stderr, " %s", f.name);
    std::fprintf(stderr, "\n");
}

// NAME[:A[:B]], numbers in C notation.
bool SplitFault(const std::string& text, std::string& name, long& a, long& b) {
    // Without a colon only the name is set, and a and b keep the caller's defaults: "bad-checksum"
    // sets just the name.
    const size_t colon = text.find(':');
    name = text.substr(0, colon);
    if (colon == std::string::npos)
        return true;
    char* end = nullptr;
    // Base 0 takes C notation, so "drop-frame:2:0x40" gives a = 2 and b = 64, and a leading 0
    // reads as octal.
    a = std::strtol(text.c_str() + colon + 1, &end, 0);
    if (*end == ':')
        b = std::strtol(end + 1, &end, 0);
    // Any text left after the numbers fails the split: "drop-frame:2z" is rejected.
    return *end == '\0';
}

bool AddFault(sim::CloneRadio& radio, const std::string& text, bool once) {
    std::string name;
    // Index and address default to 0 when the text leaves them out.
    long index = 0, address = 0;
    if (!SplitFault(text, name, index, address))
        return false;
    for (const FaultName& f : kFaults) {
        if (name == f.name) {
            radio.AddFault({f.kind, static_cast<int>(index), static_cast<int>(address), once});
            return true;
        }
    }
    return false;
}

bool AddEchoFault(sim::CloneCable& cable, const std::string& text) {
    std::string name;
    // COMMAND starts at -1, so "wrong" with no command fails the range check; "wrong:0x5:2" gives
    // command 5 and index 2.
    long command = -1, index = 0;
    if (!SplitFault(text, name, command, index) || command < 0 || command > 255)
        return false;
    for (const EchoFaultName& f : kEchoFaults) {
        if (name == f.name) {
            cable.AddFault({f.kind, static_cast<uint8_t>(command), static_cast<int>(index)});
            return true;
        }
    }
    return false;
}

}  // namespace

// Reads the options in order, sets up the radio, cable and pty, then serves until a signal. A
// usage error exits with 2, and a setup failure exits with 1.
int main(int argc, char** argv) {
    sim::CloneRadio radio;
    sim::CloneCable cable(radio);
    sim::PtyPeer peer(cable);
    std::string link, save;
    // The model type used when --model is not given.
    const ModelTypeFacts* model = FindModel("pmr");
    bool memoryGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last, with no value after it, falls through to
        // Usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--pace") {
            peer.SetPaced(true);
        } else if (arg == "--link" && hasValue) {
            link = argv[++i];
        } else if (arg == "--memory" && hasValue) {
            if (!radio.LoadMemory(argv[++i])) {
                std::fprintf(stderr, "clone_radio_pty: %s is not a memory file of %d bytes\n",
                             argv[i], sim::CloneRadio::kMemorySize);
                return 1;
            }
            memoryGiven = true;
        } else if (arg == "--model" && hasValue && FindModel(argv[i + 1])) {
            model = FindModel(argv[++i]);
        } else if (arg == "--save" && hasValue) {
            save = argv[++i];
        } else if (arg == "--rate" && hasValue) {
            // The bit rate is read in decimal, and --last below is read in hex, with or without a
            // 0x prefix.
            radio.SetBitRate(static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10)));
        } else if (arg == "--last" && hasValue) {
            radio.SetLastAddress(static_cast<int>(std::strtol(argv[++i], nullptr, 16)));
        } else if ((arg == "--fault" || arg == "--fault-once") && hasValue &&
                   AddFault(radio, argv[i + 1], arg == "--fault-once")) {
            ++i;
        } else if (arg == "--echo-fault" && hasValue && AddEchoFault(cable, argv[i + 1])) {
            ++i;
        } else {
            Usage();
            return 2;
        }
    }
    // The identity bits are set after the loop, so --model counts wherever it appears on the line.
    // The memory is built only when --memory loaded none.
    radio.SetModelBits(model->identityBits);
    if (!memoryGiven) {
        radio.Memory() = bench::RadioMemory(model->type, bench::kDefaultRadioChannels);
        // A built memory whose size differs from the radio's memory size is refused.
        if (radio.Memory().size() != static_cast<size_t>(sim::CloneRadio::kMemorySize)) {
            std::fprintf(stderr, "clone_radio_pty: cannot set up the %s radio\n",
                         kModelNames[model->type]);
            return 1;
        }
    }
    if (!save.empty()) {
        // The callback captures radio and save by reference; both are main's locals and outlive
        // the serve loop.
        radio.SetOnWriteDone([&] {
            if (!radio.SaveMemory(save))
                std::fprintf(stderr, "clone_radio_pty: cannot save %s\n", save.c_str());
        });
    }
    if (!peer.Open())
        return 1;
    if (!link.empty()) {
        // Any old link is removed first so that symlink does not fail on an existing path; a
        // failed unlink is ignored.
        unlink(link.c_str());
        if (symlink(peer.SlavePath().c_str(), link.c_str()) != 0) {
            std::perror("clone_radio_pty: link");
            return 1;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The slave path is flushed at once so that a parent reading a pipe gets it before serving
    // starts.
    std::printf("%s\n", peer.SlavePath().c_str());
    std::fflush(stdout);
    // stop is tested only between calls, so shutdown waits for the running Serve to return.
    while (!stop)
        peer.Serve(20);
    // The link is removed only on this way out after a signal; the early error returns leave it in
    // place.
    if (!link.empty())
        unlink(link.c_str());
    std::printf("sent %llu bytes, %.3f s on the line and %.3f s of pauses before answers\n",
                static_cast<unsigned long long>(peer.BytesSent()), peer.WireSeconds(),
                peer.PauseSeconds());
    return 0;
}
