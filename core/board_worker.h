#pragma once
#include <QObject>
#include <atomic>
#include <functional>

#include "core/exclusive_thread.h"

// Waits `milliseconds` in steps of 100 ms on a monotonic timer, returning
// early (false) once `running` is false.
bool WaitWithMessages(const std::atomic<bool>& running, int milliseconds);

// The background worker's pacing thread (the console's obthrd_ChangeCdje).
// It holds no connection, query or widget: it waits, then hands a pass to the
// user-interface thread and waits for the answer, done or dropped. The first
// pass is handed at once, each next one `intervalMs` after the end of the
// previous one. The user-interface thread runs a handed pass only while no
// window is modal and no message box is open (it looks again every 100 ms)
// and drops it once `running` is false.
class BoardWorkerThread : public ExclusiveThread {
    Q_OBJECT
  public:
    // `pass` runs on the thread of `gui`, which must outlive the thread.
    BoardWorkerThread(std::atomic<bool>& running, bool& firstPassDone, QObject* gui,
                      std::function<void()> pass, int intervalMs = 30000);
    ~BoardWorkerThread() override;

    // Starts the worker; refused (false) while its thread still runs.
    bool StartWorker();
    // `running` := false, a waiting pass dropped, the thread joined.
    void StopWorker();

    int IntervalMs;

  private:
    void BoardWorker();
    bool HandPassOver();

    std::atomic<bool>& running_;
    bool& firstPassDone_;
    QObject* gui_;
    std::function<void()> pass_;
};
