#pragma once
#include <QString>

// The member card password prompt as the counter sale reaches it: the members
// subsystem implements it and installs it on the cashier windows. Asked when
// a member whose card has a password is identified.
class CardPasswordPrompt {
  public:
    virtual ~CardPasswordPrompt() = default;
    // Asks for the password of the member's card and checks it; true when the
    // right password was given.
    virtual bool Confirm(const QString& memberNumber) = 0;
};
