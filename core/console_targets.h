#pragma once
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

class TmainForm;

// One entry of a window set's table of console targets: the command's handler
// as the command table names it ("ToolButton7Click"), and what it opens, given
// the set and the console.
template <class Set>
struct ConsoleTarget {
    const char* handler;
    void (*open)(Set& set, TmainForm& console);
};

// The handlers of a set's table, in its order.
template <class Set, std::size_t N>
QStringList ConsoleTargetHandlers(const ConsoleTarget<Set> (&table)[N]) {
    QStringList handlers;
    for (const ConsoleTarget<Set>& target : table) handlers << QString::fromLatin1(target.handler);
    return handlers;
}

// A window set's targets on the console, installed from its table while this
// lives and each removed again when it goes, so no command reaches a set that
// is gone. A handler the console does not know is refused where it is
// installed (std::invalid_argument), and nothing of the table stays installed.
class InstalledConsoleTargets {
  public:
    template <class Set, std::size_t N>
    InstalledConsoleTargets(TmainForm& console, Set& set, const ConsoleTarget<Set> (&table)[N])
        : console_(console) {
        try {
            for (const ConsoleTarget<Set>& target : table) {
                Install(QString::fromLatin1(target.handler),
                        [&set, &console, open = target.open] { open(set, console); });
            }
        } catch (...) {
            RemoveAll();
            throw;
        }
    }
    ~InstalledConsoleTargets() { RemoveAll(); }
    InstalledConsoleTargets(const InstalledConsoleTargets&) = delete;
    InstalledConsoleTargets& operator=(const InstalledConsoleTargets&) = delete;

  private:
    void Install(const QString& handler, std::function<void()> open);
    void RemoveAll();

    TmainForm& console_;
    QStringList installed_;
};
