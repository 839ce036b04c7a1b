/*
 * Paces a repeated pass that runs on the user-interface thread while a separate thread does the
 * waiting. BoardWorker waits, HandPassOver posts the pass through the event queue, TryPass runs,
 * postpones or drops it, and the shared HandOver carries the answer back. Clearing the running
 * flag ends the waits on both sides.
 */
#include "core/board_worker.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/ui/open_modals.h"

namespace {

constexpr int kStepMs = 100;

// One pass handed to the user-interface thread and its answer.
struct HandOver {
    enum class Outcome { Waiting, Done, Dropped };
    std::mutex mutex;
    std::condition_variable answered;
    Outcome outcome = Outcome::Waiting;

    void answer(Outcome o) {
        {
            // Set under the mutex, so the change cannot fall between the worker's test of the
            // outcome and its wait, where the notification would be missed.
            std::lock_guard<std::mutex> lock(mutex);
            outcome = o;
        }
        answered.notify_all();
    }
};

// On the user-interface thread: runs the pass unless the worker stopped;
// under a modal window or message box it looks again a step later.
void TryPass(const std::shared_ptr<HandOver>& handOver, QObject* gui,
             const std::atomic<bool>* running, const std::function<void()>* pass) {
    if (!running->load()) {
        handOver->answer(HandOver::Outcome::Dropped);
        return;
    }
    if (ModalWindowOpen()) {
        QTimer::singleShot(kStepMs, gui, [handOver, gui, running, pass] {
            TryPass(handOver, gui, running, pass);
        });
        return;
    }
    try {
        (*pass)();
    } catch (...) {
        // Answered before rethrowing, or the worker would keep waiting; a pass that threw thus
        // counts as Done and the next one follows after the interval.
        handOver->answer(HandOver::Outcome::Done);
        throw;
    }
    handOver->answer(HandOver::Outcome::Done);
}

}  // namespace

bool WaitWithMessages(const std::atomic<bool>& running, int milliseconds) {
    QElapsedTimer elapsed;  // monotonic
    elapsed.start();
    while (running.load() && elapsed.elapsed() < milliseconds) {
        const qint64 left = milliseconds - elapsed.elapsed();
        // For 250 ms it sleeps about 100, 100 and 50. The lower bound of 1 matters when the time
        // runs out between the loop test and this line: a negative rest would become a huge
        // unsigned value.
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(kStepMs, std::max<qint64>(left, 1))));
    }
    return running.load();
}

BoardWorkerThread::BoardWorkerThread(std::atomic<bool>& running, bool& firstPassDone, QObject* gui,
                                     std::function<void()> pass, int intervalMs)
    : IntervalMs(intervalMs),
      running_(running),
      firstPassDone_(firstPassDone),
      gui_(gui),
      pass_(std::move(pass)) {}

// The thread uses members of this class, so it has to be joined before they are destroyed.
BoardWorkerThread::~BoardWorkerThread() { StopWorker(); }

bool BoardWorkerThread::StartWorker() {
    return StartExclusive([this] { BoardWorker(); },
                          [this] {
                              running_ = true;
                              firstPassDone_ = false;
                          });
}

void BoardWorkerThread::StopWorker() {
    running_ = false;
    wait();
}

bool BoardWorkerThread::HandPassOver() {
    auto handOver = std::make_shared<HandOver>();
    QObject* gui = gui_;
    const std::atomic<bool>* running = &running_;
    const std::function<void()>* pass = &pass_;
    QMetaObject::invokeMethod(
        gui_, [handOver, gui, running, pass] { TryPass(handOver, gui, running, pass); },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(handOver->mutex);
    while (handOver->outcome == HandOver::Outcome::Waiting) {
        if (!running_.load()) return false;  // the user-interface thread drops it
        // StopWorker clears the flag without notifying and may block the very thread that would
        // answer; the timed wait lets the worker notice within about 100 ms.
        handOver->answered.wait_for(lock, std::chrono::milliseconds(kStepMs));
    }
    return handOver->outcome == HandOver::Outcome::Done;
}

void BoardWorkerThread::BoardWorker() {
    while (running_.load()) {
        if (firstPassDone_ && !WaitWithMessages(running_, IntervalMs)) break;
        firstPassDone_ = true;
        if (!HandPassOver()) break;
    }
}
