/*
 * Obtains a password from standard input, a file, a terminal dialogue or a random generator, and
 * reports failure by throwing PasswordInputError. Text that is read, whatever its source, goes
 * through WithoutLineEnd, which turns the raw line into a QString and wipes its own buffer. The
 * terminal dialogue also shares the saved settings and a flag with a signal handler, so only one
 * EchoOff may exist at a time.
 */
#include "tools/first_password.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The terminal's settings while echo is off, so a signal can restore them.
termios g_savedTerminal{};
volatile std::sig_atomic_t g_echoOff = 0;

// Raising the signal again under its default action lets the parent process see a death by that
// signal, not a normal exit.
void RestoreTerminalAndDie(int signal) {
    if (g_echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo is off for the lifetime of this object (the line end still echoes).
class EchoOff {
  public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0) {
            throw PasswordInputError(QStringLiteral("cannot read the terminal settings"));
        }
        // Installed only after the settings are saved, so the handler has something valid to
        // restore.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, RestoreTerminalAndDie);
        termios quiet = g_savedTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // Set before the switch: a signal arriving just after it would otherwise leave the shell
        // without echo. A failed switch clears it here, because a throwing constructor never runs
        // the destructor.
        g_echoOff = 1;
        if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) {
            g_echoOff = 0;
            throw PasswordInputError(QStringLiteral("cannot switch the terminal's echo off"));
        }
    }
    ~EchoOff() {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
        g_echoOff = 0;
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_DFL);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
};

// Strips every trailing CR and LF, so "abc\r\n" gives "abc"; spaces stay part of the password.
QString WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const QString text = QString::fromStdString(line);
    sodium_memzero(line.data(), line.size());
    return text;
}

QString Prompt(const char* question) {
    std::fputs(question, stderr);
    std::fflush(stderr);
    // Lives until the function returns or throws, so echo comes back on either way.
    const EchoOff quiet;
    std::string line;
    // Fails at end of input; a bare Enter succeeds and yields an empty string, which the caller
    // handles.
    if (!std::getline(std::cin, line)) {
        throw PasswordInputError(QStringLiteral("no password was typed"));
    }
    return WithoutLineEnd(std::move(line));
}

}  // namespace

QString ReadPasswordFromStdin() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        throw PasswordInputError(QStringLiteral("standard input holds no password"));
    }
    const QString password = WithoutLineEnd(std::move(line));
    if (password.isEmpty()) {
        throw PasswordInputError(QStringLiteral("the password on standard input is empty"));
    }
    return password;
}

QString ReadPasswordFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw PasswordInputError(
            QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString()));
    }
    // An empty file or a failed read gives an empty array, caught by the isEmpty check below.
    QByteArray line = file.readLine();
    const QString password = WithoutLineEnd(line.toStdString());
    sodium_memzero(line.data(), static_cast<size_t>(line.size()));
    if (password.isEmpty()) {
        throw PasswordInputError(
            QStringLiteral("the password file %1 starts with an empty line").arg(path));
    }
    return password;
}

QString AskPasswordOnTerminal() {
    if (!isatty(STDIN_FILENO)) {
        throw PasswordInputError(
            QStringLiteral("standard input is no terminal to ask for the first password of "
                           "超级用户; use --password-file, --super-password-stdin or "
                           "--random-super-password"));
    }
    // An empty first entry also uses up a try and skips the second question.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString first = Prompt("First password of 超级用户: ");
        if (first.isEmpty()) {
            std::fputs("The password must not be empty.\n", stderr);
            continue;
        }
        const QString again = Prompt("The same password again: ");
        if (first == again) return first;
        std::fputs("The two passwords differ.\n", stderr);
    }
    throw PasswordInputError(QStringLiteral("no password was agreed on after three tries"));
}

QString RandomPassword() {
    static const char kAlphabet[] = "23456789abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
    // Leaves out the terminating NUL: 56 bytes give 55 letters, indexes 0 to 54.
    constexpr uint32_t kLetters = sizeof(kAlphabet) - 1;
    // Returns 1 when already initialised, so repeated calls pass.
    if (sodium_init() < 0) throw PasswordInputError(QStringLiteral("libsodium failed to start"));
    QString password;
    for (int i = 0; i < 10; ++i) {
        // Unlike a plain modulo, this favours no letter; ten draws give 55^10 passwords, about 57
        // bits.
        password += QLatin1Char(kAlphabet[randombytes_uniform(kLetters)]);
    }
    return password;
}
