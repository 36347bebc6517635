#include "platform/qt/QtTimerBackend.h"

#include <QSocketNotifier>
#include <QTimer>

namespace platform::qt {

namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(std::function<void()> onTick) : timer_(new QTimer) {
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, std::move(onTick));
    }
    ~QtTimer() override {
        // The owner may be destroyed from inside this timer's own tick.
        timer_->stop();
        timer_->disconnect();
        timer_->deleteLater();
    }
    void SetInterval(int ms) override {
        if (ms < 0) {
            timer_->stop();
        } else {
            timer_->start(ms == 0 ? 1 : ms);
        }
    }
    bool IsEnabled() const override { return timer_->isActive(); }

private:
    QTimer* timer_;
};

// The notifier is level-triggered: it stays off from its call until the owner arms it again,
// so bytes the owner leaves waiting do not wake the loop over and over.
class QtInputWatch : public InputWatch {
public:
    QtInputWatch(int fd, std::function<void()> onInput)
        : notifier_(new QSocketNotifier(fd, QSocketNotifier::Read)) {
        notifier_->setEnabled(false);
        QObject::connect(notifier_, &QSocketNotifier::activated,
                         [this, onInput = std::move(onInput)] {
                             notifier_->setEnabled(false);
                             onInput();
                         });
    }
    ~QtInputWatch() override {
        // The owner may drop the watch from inside its own call.
        notifier_->setEnabled(false);
        notifier_->disconnect();
        notifier_->deleteLater();
    }
    void Arm() override { notifier_->setEnabled(true); }

private:
    QSocketNotifier* notifier_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerBackend::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<QtTimer>(std::move(onTick));
}

std::unique_ptr<InputWatch> QtTimerBackend::WatchInput(int fd, std::function<void()> onInput) {
    return std::make_unique<QtInputWatch>(fd, std::move(onInput));
}

}  // namespace platform::qt
