/*
 * Finds the installed input-method frameworks from plugin metadata, selects one through the
 * environment, and marks the free-text controls with the chosen name. Selecting and marking are
 * independent: SelectInputMethodFramework affects what Qt loads, while ApplyInputMethod only sets
 * a dynamic property on widgets that already exist. Both take the name as text, but only the
 * selection checks it against the installed plugins.
 */
#include "core/input_method.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSet>
#include <QWidget>

// The pairs are plain text matched at run time, so renaming a window class or a control without
// changing its entry here makes ApplyInputMethod pass it over silently.
const std::vector<InputMethodControl>& InputMethodControls() {
    static const std::vector<InputMethodControl> controls = {
        {"TbkxfmxForm", "Edit1"},     {"TbkxfmxForm", "Edit2"},   {"TffdjqForm", "Edit3"},
        {"TfjlxForm", "Edit1"},       {"TfwbcForm", "Edit1"},     {"TfwsdjForm", "Edit1"},
        {"TfwsdjForm", "Edit2"},      {"TfwstccxForm", "Edit1"},  {"TgzdjzForm", "Edit1"},
        {"TgzrysingleForm", "Edit1"}, {"ThydjForm", "Edit1"},     {"ThyglForm", "Edit1"},
        {"ThyglForm", "Edit2"},       {"ThyglForm", "Edit3"},     {"ThyglForm", "Edit4"},
        {"ThyglForm", "Edit5"},       {"ThyxxForm", "Edit1"},     {"ThyxxForm", "Edit2"},
        {"ThyxxForm", "Edit3"},       {"ThyxxForm", "Memo1"},     {"TjflxForm", "Edit3"},
        {"TjsglForm", "Edit1"},       {"TjsszForm", "Edit1"},     {"TjsszForm", "Edit2"},
        {"TjsszForm", "Edit3"},       {"TjsszForm", "Edit4"},     {"TjsszForm", "Memo1"},
        {"TlbdjForm", "Edit3"},       {"TlhjzForm", "Edit2"},     {"TplspfjForm", "Edit4"},
        {"TspfjForm", "Edit2"},       {"TsplbForm", "Edit1"},     {"TspszForm", "Edit1"},
        {"TspszForm", "Edit2"},       {"TspszForm", "Edit3"},     {"TspxftjForm", "Edit1"},
        {"TspxftjForm", "Edit2"},     {"TsyjzForm", "Edit2"},     {"TuserinfoForm", "Edit1"},
        {"TuserinfoForm", "Edit2"},   {"TuserinfoForm", "Edit3"}, {"TuserinfoForm", "Edit4"},
        {"TuserinfoForm", "Edit5"},   {"TxgdjForm", "Edit1"},     {"TxzjsForm", "Edit1"},
        {"TyddjlrForm", "Edit1"},     {"TyddjlrForm", "Edit2"},   {"TyddjlrForm", "Edit3"},
        {"TyddjlrForm", "Edit4"},     {"TyddjlrForm", "Edit5"},   {"TyddjlrForm", "Memo1"},
        {"TydglForm", "Edit1"},       {"TyhfaForm", "Edit1"},     {"TyhfaForm", "Edit2"},
        {"TzjxfForm", "Edit1"},       {"TcgjhForm", "Edit2"},     {"TcgthForm", "Edit2"},
        {"TkcdbForm", "Edit2"},       {"TbsbyForm", "Edit2"},     {"TdqkccxForm", "Edit1"},
        {"TcbfxForm", "Edit1"},       {"TkcbjForm", "Edit1"},     {"TdjcxForm", "Edit1"},
        {"TdjcxForm", "Edit2"},       {"TghsxxForm", "Edit1"},    {"TghsxxsForm", "Edit1"},
        {"TghsxxsForm", "Edit2"},     {"TghsxxsForm", "Edit3"},   {"TghsxxsForm", "Edit4"},
        {"TghsxxsForm", "Edit5"},     {"TghsxxsForm", "Memo1"},   {"TckszsForm", "Edit1"},
        {"TckszsForm", "Edit2"},      {"TlbxxcxForm", "Edit1"},   {"TfyszForm", "Edit1"},
        {"TfyszForm", "Edit2"},       {"TsrszForm", "Edit1"},     {"TsrszForm", "Edit2"},
        {"TfyxmForm", "Edit1"},       {"TfyxmForm", "Edit2"},     {"TjckszForm", "Edit1"},
        {"TjckszForm", "Edit2"},      {"TjckszForm", "Edit3"},    {"TtpszForm", "Edit1"},
        {"TtpszForm", "Edit2"},       {"TtpszForm", "Edit3"},     {"TfsdxForm", "Edit1"},
        {"TfsdxForm", "Edit2"},       {"TfsdxForm", "Edit3"},     {"TfsdxForm", "Edit4"},
        {"TfsdxForm", "Memo1"},       {"TfsdxForm", "Memo2"},
    };
    return controls;
}

QStringList InputMethodFrameworksIn(const QString& pluginFolder) {
    // A set, because one plugin may list several keys and two plugins may list the same one.
    QSet<QString> keys;
    const QDir dir(pluginFolder);
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& file : files) {
        // The keys come from the plugin's metadata; the library is not loaded.
        QPluginLoader loader(dir.filePath(file));
        // A file without this metadata gives empty JSON values all the way down, so a library that
        // is no Qt plugin adds no keys and needs no test of its own.
        const QJsonArray list = loader.metaData()
                                    .value(QStringLiteral("MetaData"))
                                    .toObject()
                                    .value(QStringLiteral("Keys"))
                                    .toArray();
        for (const auto& key : list) {
            const QString name = key.toString().trimmed();
            if (!name.isEmpty()) keys.insert(name);
        }
    }
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort(Qt::CaseInsensitive);
    return sorted;
}

QStringList InstalledInputMethodFrameworks() {
    return InputMethodFrameworksIn(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                   QStringLiteral("/platforminputcontexts"));
}

// The comparison ignores case and outer spaces, so " IBus " selects an installed "ibus".
bool SelectInputMethodFramework(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return false;
    for (const QString& installed : InstalledInputMethodFrameworks()) {
        if (installed.compare(wanted, Qt::CaseInsensitive) == 0) {
            // The plugin's own spelling is written, not the caller's. Qt reads this variable while
            // the application object is being created, so setting it later has no effect on the
            // run.
            qputenv("QT_IM_MODULE", installed.toUtf8());
            return true;
        }
    }
    return false;
}

// The name is recorded as given, even when it is empty or not installed. Two open windows of the
// same class both get it, and the result counts their controls separately.
int ApplyInputMethod(const QString& name, const QList<QWidget*>& windows) {
    int given = 0;
    for (QWidget* window : windows) {
        if (!window) continue;
        // This is the class name as the meta-object system knows it, so a listed window needs its
        // own Q_OBJECT; without it the name of its base class would be compared.
        const QByteArray className = window->metaObject()->className();
        for (const InputMethodControl& entry : InputMethodControls()) {
            if (className != entry.window) continue;
            // The search goes through nested children too, so a control inside a panel or a tab
            // page is found.
            QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(entry.control));
            if (!control) continue;
            control->setProperty(kInputMethodProperty, name);
            ++given;
        }
    }
    return given;
}

// Hidden top-level windows are included, but a window created after this call has no property
// until the function is called again. It needs the application object, unlike
// SelectInputMethodFramework.
int ApplyInputMethod(const QString& name) {
    return ApplyInputMethod(name, QApplication::topLevelWidgets());
}
