/*
 * Wakes the loader when the port's input handle becomes readable. Each Watch arms the notifier,
 * and its first activation disables it before running the callback.
 */
#include "loader/ui/LineWatch.h"

#include <QSocketNotifier>

LineWatch::LineWatch(std::function<void()> arrived) : arrived_(std::move(arrived)) {}

LineWatch::~LineWatch() = default;

void LineWatch::Watch(int handle) {
    // A new notifier only for a new handle; the same handle is just enabled again.
    if (!notifier_ || notifier_->socket() != handle) {
        notifier_ = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Read);
        // Bytes stay readable until the tick reads them: one wake is enough.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            Stop();
            arrived_();
        });
    }
    notifier_->setEnabled(true);
}

void LineWatch::Stop() {
    if (notifier_) {
        notifier_->setEnabled(false);
    }
}
