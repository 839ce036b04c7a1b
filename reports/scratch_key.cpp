/*
 * Lowers ASCII capitals alone: "Ab1É" becomes "ab1É".
 */
#include "reports/scratch_key.h"

QString ScratchKey(const QString& text) {
    QString key = text;
    for (QChar& c : key) {
        if (c.unicode() < 128) c = c.toLower();
    }
    return key;
}
