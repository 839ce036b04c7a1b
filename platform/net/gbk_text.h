#pragma once
#include <QByteArray>
#include <QString>

// The gateway speaks GBK (the system's code page for Chinese text). Both
// directions go through iconv; a character GBK cannot hold becomes "?".
QByteArray TextToGbk(const QString& text);
// Undecodable bytes become U+FFFD.
QString GbkToText(const QByteArray& bytes);

// A reply body as text: GBK when its XML declaration or its bytes say so (a
// body that is not valid UTF-8 is taken as GBK), else UTF-8.
QString ReplyBodyText(const QByteArray& body);
