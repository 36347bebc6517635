/*
 * Each round blocks until the GUI thread has run the tick, then sleeps on wake_ under mutex_ until
 * the returned pause ends, Wake sets woken_ or a stop is requested; Reschedule can swap in a new
 * deadline mid-sleep.
 */
#include "loader/ui/thrProg.h"

#include <QCoreApplication>
#include <QEvent>

thrProg::thrProg(QObject* context, Tick tick) : context_(context), tick_(std::move(tick)) {
    start(QThread::LowestPriority);
}

thrProg::~thrProg() {
    StopAndWait();
}

void thrProg::Wake() {
    QMutexLocker lock(&mutex_);
    woken_ = true;
    wake_.wakeAll();
}

void thrProg::StopAndWait() {
    requestInterruption();
    Wake();
    // The tick is a queued call to the context: deliver it while waiting, or both would wait.
    while (!wait(QDeadlineTimer(1))) {
        QCoreApplication::sendPostedEvents(context_, QEvent::MetaCall);
    }
}

void thrProg::run() {
    while (!isInterruptionRequested()) {
        int pauseMs = 1;
        QMetaObject::invokeMethod(
            context_,
            [&] {
                pauseMs = tick_();
                QMutexLocker lock(&mutex_);
                rescheduled_ = false;  // this tick ran after any the GUI thread ran itself
            },
            Qt::BlockingQueuedConnection);
        QMutexLocker lock(&mutex_);
        // The pause counts from the tick's return: a tick returning 20 means the next one comes no
        // sooner than 20 ms later unless woken.
        QDeadlineTimer deadline(pauseMs, Qt::PreciseTimer);
        while (!woken_ && !isInterruptionRequested()) {
            if (rescheduled_) {
                rescheduled_ = false;
                deadline = nextDeadline_;
            }
            // A timed-out wait ends the pause; a wake-all loops back to see whether it came from
            // Wake, a stop or Reschedule.
            if (!wake_.wait(&mutex_, deadline)) {
                break;
            }
        }
        woken_ = false;
    }
}

void thrProg::Reschedule(int pauseMs) {
    QMutexLocker lock(&mutex_);
    rescheduled_ = true;
    nextDeadline_ = QDeadlineTimer(pauseMs, Qt::PreciseTimer);
    wake_.wakeAll();
}
