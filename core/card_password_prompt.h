#pragma once
#include <QString>

// The member card password prompt as the till reaches it: the members
// subsystem implements it and the application installs it on the windows
// that identify members. Asked only for a card whose [密码] is not empty.
class CardPasswordPrompt {
  public:
    virtual ~CardPasswordPrompt() = default;
    // Asks for the password of a card whose stored one-way form is given;
    // true when the typed password matched it.
    virtual bool ConfirmCardPassword(const QString& storedPassword) = 0;
};
