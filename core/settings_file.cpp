/*
 * Reads and writes single settings in an INI file that lies beside the executable. Each call works
 * on the file itself: ReadIni splits it into lines, SectionRange finds the section, and KeyName
 * picks the entry. WriteSetting changes one line and writes the rest back, so comments and foreign
 * entries survive. Nothing is cached between calls, so a read sees what the last successful write
 * left. The functions at the end bind particular sections, keys and defaults to these two
 * routines.
 */
#include "core/settings_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace {

struct IniText {
    QStringList lines;
    // Holds for a new file and for one without "\r\n".
    QString newline = QStringLiteral("\n");
};

std::optional<IniText> ReadIni(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark in front of the first heading would hide its "[" from SectionName.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    IniText ini;
    // A single "\r\n" is enough for the whole file to be written back with that line break.
    if (text.contains(QStringLiteral("\r\n"))) ini.newline = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ini.lines = text.split(QLatin1Char('\n'));
    // A final line break leaves one empty entry that is no line of its own.
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty()) ini.lines.removeLast();
    return ini;
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<QString> SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) {
        return std::nullopt;
    }
    // "[ A ]" gives "A". "[]" gives an empty name, which still counts as a heading and ends the
    // section before it.
    return t.mid(1, t.size() - 2).trimmed();
}

bool IsComment(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line, or nothing.
std::optional<QString> KeyName(const QString& line) {
    if (IsComment(line)) return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Refuses a line without "=" and one that starts with it, as neither has a key.
    if (eq <= 0) return std::nullopt;
    return line.left(eq).trimmed();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// [first, end) of the lines of a section, after its heading; nothing when the
// file has no such section.
std::optional<std::pair<qsizetype, qsizetype>> SectionRange(const QStringList& lines,
                                                            const QString& section) {
    // The first heading with the name wins; a second section of the same name is not looked at.
    // For the lines "[A]", "x=1", "[B]" section A gives the range 1 to 2, which holds the one
    // entry.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// Takes off one pair of quotes at most. The size test keeps a value that is a single quote mark
// from counting as both ends.
QString Unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
        value.endsWith(QLatin1Char('"'))) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

}  // namespace

QString SettingsFilePathFor(const QString& executablePath) {
    const QFileInfo info(executablePath);
    // Drops just the last suffix, so "my.app.exe" leads to "my.app.INI".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral(".INI");
}

QString SettingsFilePath() { return SettingsFilePathFor(QCoreApplication::applicationFilePath()); }

QString ReadSetting(const QString& file, const QString& section, const QString& key,
                    const QString& fallback) {
    const auto ini = ReadIni(file);
    if (!ini) return fallback;
    const auto range = SectionRange(ini->lines, section);
    if (!range) return fallback;
    for (qsizetype i = range->first; i < range->second; ++i) {
        const QString& line = ini->lines[i];
        const auto name = KeyName(line);
        if (name && SameName(*name, key)) {
            // Cuts at the first "=", so the value may contain more of them, as a web address with
            // parameters does. Trimming comes before unquoting, which keeps blanks inside the
            // quotes. A key with nothing after the "=" gives an empty string, not the fallback.
            return Unquoted(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
        }
    }
    return fallback;
}

bool WriteSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value) {
    // A missing file starts as an empty one, so the first setting written creates it.
    IniText ini = ReadIni(file).value_or(IniText{});
    const QString entry = key + QLatin1Char('=') + value;
    const auto range = SectionRange(ini.lines, section);
    if (!range) {
        ini.lines << (QLatin1Char('[') + section + QLatin1Char(']')) << entry;
    } else {
        qsizetype found = -1;
        qsizetype lastEntry = range->first - 1;  // the heading when the section is empty
        for (qsizetype i = range->first; i < range->second; ++i) {
            const auto name = KeyName(ini.lines[i]);
            // Blank lines don't move the insertion point, so a new entry lands before the gap that
            // separates two sections. With "[A]", "x=1", "", "[B]" lastEntry stays 1 and the entry
            // is inserted at index 2.
            if (!ini.lines[i].trimmed().isEmpty()) lastEntry = i;
            if (name && SameName(*name, key)) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            // Replaces the whole line, so the key takes the caller's spelling and anything after
            // the old value is gone.
            ini.lines[found] = entry;
        } else {
            ini.lines.insert(lastEntry + 1, entry);
        }
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed save
    // leaves the old settings in place. A failed write also makes commit() return false, which is
    // why write() is not checked by itself.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write((ini.lines.join(ini.newline) + ini.newline).toUtf8());
    return out.commit();
}

QString DefaultSmsGatewayUrl(const QString& host) {
    return QStringLiteral("http://") + host + QStringLiteral("/smsgbk.aspx");
}

QString ReadInputMethodName(const QString& file) {
    return ReadSetting(file, kSettingsSection, kInputMethodKey);
}

bool WriteInputMethodName(const QString& file, const QString& name) {
    return WriteSetting(file, kSettingsSection, kInputMethodKey, name);
}

QString ReadSmsSignature(const QString& file) {
    // The default applies when the key is absent; a signature saved as empty is returned empty.
    return ReadSetting(file, kSettingsSection, kSmsSignatureKey, kDefaultSmsSignature);
}

bool WriteSmsSignature(const QString& file, const QString& signature) {
    return WriteSetting(file, kSettingsSection, kSmsSignatureKey, signature);
}

QString ReadSmsGatewayUrl(const QString& file) {
    QString host = ReadSetting(file, kInstallationSection, kSmsGatewayHostKey);
    // ReadSetting's fallback would cover a missing key but not one with an empty value; this test
    // sends both to the default host.
    if (host.isEmpty()) host = kDefaultSmsGatewayHost;
    // A complete address under the URL key takes precedence, and the host matters just when that
    // key is absent.
    return ReadSetting(file, kSettingsSection, kSmsGatewayUrlKey, DefaultSmsGatewayUrl(host));
}
