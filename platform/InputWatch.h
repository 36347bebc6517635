#pragma once

namespace platform {

// A one-shot wake-up for bytes arriving on a device. Once armed, it calls its owner back from
// the event loop the next time input waits (at once when some waits already), and disarms
// before the call; the owner arms it again when it wants the next wake. Arming an armed watch
// changes nothing. The owner keeps its own timer: a watch only lets it act earlier.
class InputWatch {
public:
    virtual ~InputWatch() = default;
    virtual void Arm() = 0;
};

}  // namespace platform
