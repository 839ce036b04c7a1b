#pragma once
#include <QThread>
#include <functional>

// The console's thread component (the board worker's obthrd_ChangeCdje and
// the voice prompt's obthrd_JzYyts): one thread that runs one job at
// a time. A start while the thread still runs is refused and changes nothing.
// The work of an accepted start is a function object of its own, so what it
// needs is handed over by value and nothing shared is read after the start.
class ExclusiveThread : public QThread {
    Q_OBJECT
  public:
    using QThread::QThread;
    // Waits for running work: its owner makes it end first.
    ~ExclusiveThread() override;

    // Refused (false; neither function runs) while the thread runs. Otherwise
    // `beforeStart` runs on the caller's thread, then `work` on this thread.
    bool StartExclusive(std::function<void()> work, const std::function<void()>& beforeStart = {});

  protected:
    void run() override;

  private:
    std::function<void()> work_;
};
