#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// The input method of the free-text fields. In place of the platform's
// input-method names the system offers the input-method frameworks installed
// for Qt (the keys of its platform input-context plugins, such as "ibus",
// "fcitx5" or "compose"). Qt serves one framework per process, chosen before
// the application object exists, so the stored name takes effect at the next
// start: main() selects it (SelectInputMethodFramework), and ApplyInputMethod
// records it on each listed control as the dynamic property "ImeName".

// One free-text control: its window class and its object name.
struct InputMethodControl {
    const char* window;
    const char* control;
};

// The free-text controls that get the input method, in the system's order.
const std::vector<InputMethodControl>& InputMethodControls();

// The dynamic property that holds the name on each listed control.
inline constexpr char kInputMethodProperty[] = "ImeName";

// The frameworks whose plugins lie in a plugin folder (…/platforminputcontexts),
// sorted; empty when the folder is missing or holds none.
QStringList InputMethodFrameworksIn(const QString& pluginFolder);
// The frameworks installed for this Qt.
QStringList InstalledInputMethodFrameworks();

// Called before the application object is created. A name that is set and
// installed becomes QT_IM_MODULE for this run; an empty name, or one that is
// no longer installed, leaves the session's default input method. Returns
// whether the framework was selected.
bool SelectInputMethodFramework(const QString& name);

// Gives the name to every listed control of the given windows (matched by
// class name); controls of windows that do not exist yet are passed over.
// Returns the number of controls that got the name.
int ApplyInputMethod(const QString& name, const QList<QWidget*>& windows);
// The same for every top-level window of the application.
int ApplyInputMethod(const QString& name);
