#include "core/exclusive_thread.h"

ExclusiveThread::~ExclusiveThread() { wait(); }

bool ExclusiveThread::StartExclusive(std::function<void()> work,
                                     const std::function<void()>& beforeStart) {
    // Starts come from the user-interface thread only, so nothing starts the
    // thread between this test and start().
    if (isRunning()) return false;
    if (beforeStart) beforeStart();
    work_ = std::move(work);
    start();
    return true;
}

void ExclusiveThread::run() {
    if (work_) work_();
}
