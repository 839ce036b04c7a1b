#pragma once
#include <QString>

// The settings file next to the program: the program's own path with its
// extension replaced by ".INI" ("…/bin/club" gives "…/bin/club.INI"). Plain
// "[section]" and "key=value" lines in UTF-8; section and key names match
// without regard to case, as the platform's INI reader does.

// The settings file of an executable path.
QString SettingsFilePathFor(const QString& executablePath);
// The settings file of the running program. Needs a QCoreApplication.
QString SettingsFilePath();

// The value of a key, or `fallback` when the file, the section or the key is
// missing. Reading never creates the file.
QString ReadSetting(const QString& file, const QString& section, const QString& key,
                    const QString& fallback = {});
// Sets one key and keeps every other line of the file as it was; creates the
// file (and the section) when missing. Returns false when it cannot be written.
bool WriteSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value);

// The system's own section and its three keys.
inline const QString kSettingsSection = QStringLiteral("dorpha");
inline const QString kInputMethodKey = QStringLiteral("Input");
inline const QString kSmsSignatureKey = QStringLiteral("sign");
inline const QString kSmsGatewayUrlKey = QStringLiteral("url");

inline const QString kDefaultSmsSignature = QStringLiteral("蔚川软件");

// The host of the default gateway address is a setting of the installation:
// key "sms_gateway_host" of section "installation". Until it is set, the
// default address points at a reserved example domain, so nothing is ever
// posted to an outside service by accident.
inline const QString kInstallationSection = QStringLiteral("installation");
inline const QString kSmsGatewayHostKey = QStringLiteral("sms_gateway_host");
inline const QString kDefaultSmsGatewayHost = QStringLiteral("sms.example.com");

// "http://" + host + "/smsgbk.aspx".
QString DefaultSmsGatewayUrl(const QString& host);

// The keys of section "dorpha" with their defaults: the input-method name
// (empty), the SMS signature ("蔚川软件") and the gateway address (the
// default address on the installation's host).
QString ReadInputMethodName(const QString& file);
bool WriteInputMethodName(const QString& file, const QString& name);
QString ReadSmsSignature(const QString& file);
bool WriteSmsSignature(const QString& file, const QString& signature);
QString ReadSmsGatewayUrl(const QString& file);
