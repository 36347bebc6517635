#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Tells when the radio's bytes arrive on the port's input handle, so the loader acts on them
// at once instead of looking at the line every millisecond. It watches only from a tick that
// asked for it to the next tick (or to anything else that may close the port): a closed
// handle is never watched.
class LineWatch {
public:
    // `arrived` runs on the GUI thread when bytes arrive, at most once for each Watch.
    explicit LineWatch(std::function<void()> arrived);
    ~LineWatch();
    LineWatch(const LineWatch&) = delete;
    LineWatch& operator=(const LineWatch&) = delete;

    void Watch(int handle);
    void Stop();

private:
    std::function<void()> arrived_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
