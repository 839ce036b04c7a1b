#pragma once
#include <QString>
#include <stdexcept>

// The ways club-newdb obtains the first password of "超级用户". None of them
// has a password built in; each refuses an empty one.

// Why no password could be had; the message never holds a password.
class PasswordInputError : public std::runtime_error {
  public:
    explicit PasswordInputError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

  private:
    QString message_;
};

// The first line of standard input, without its line end.
QString ReadPasswordFromStdin();
// The first line of the file, without its line end.
QString ReadPasswordFromFile(const QString& path);
// Asks twice on the terminal of standard input, without echo; up to three
// tries when the two differ or are empty. Refuses when standard input is no
// terminal.
QString AskPasswordOnTerminal();
// Ten characters from an alphabet without look-alikes (no 0/O, 1/l/I),
// drawn with libsodium's generator.
QString RandomPassword();
