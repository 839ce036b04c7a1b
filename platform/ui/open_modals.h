#pragma once

// Counts the PrepareAndShow and ShowPrompt calls that have not yet returned,
// so that background work handed to the user-interface thread can wait until
// no window is modal and no message box is open.
class OpenModalScope {
  public:
    OpenModalScope();
    ~OpenModalScope();
    OpenModalScope(const OpenModalScope&) = delete;
    OpenModalScope& operator=(const OpenModalScope&) = delete;
};

int OpenModalCalls();

// An open PrepareAndShow or ShowPrompt call, or a modal or pop-up widget that
// Qt knows as active. User-interface thread only.
bool ModalWindowOpen();
