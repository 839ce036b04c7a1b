/*
 * Turns an amount into Chinese number words and plays them as a row of wave files. The number is
 * written as decimal digits, split into groups of four for 亿 and 万, and each group is worded by
 * Group. SpeakAmountDue then cuts the words into GBK characters, each of which names one file. The
 * atomic flag passed in is shared with other threads and can end the playing early.
 */
#include "core/spoken_amount.h"

#include <QDir>
#include <QLocale>
#include <array>
#include <cmath>

#include "db/installation.h"
#include "platform/net/gbk_text.h"
#include "platform/sound/sound.h"
#include "platform/ui/prompt.h"

namespace {

// The index is the digit's value. kZero below is copied from this array, so it must stay defined
// after it.
const std::array<QString, 11> kDigits = {
    QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"), QStringLiteral("叁"),
    QStringLiteral("肆"), QStringLiteral("伍"), QStringLiteral("陆"), QStringLiteral("柒"),
    QStringLiteral("捌"), QStringLiteral("玖"), QStringLiteral("拾")};
const QString kZero = kDigits[0];
const QString kTen = QStringLiteral("拾");

// Gives -1 for a character that is no digit, and the result is used as an index into kDigits, so
// callers pass digits only.
int Digit(QChar c) { return c.digitValue(); }

// Up to four digits: thousands, hundreds, tens and units with the zero words
// between them.
QString Group(const QString& digits) {
    // Padding gives each digit a fixed place: "45" becomes "0045".
    const QString g = digits.rightJustified(4, QLatin1Char('0'));
    const int d1 = Digit(g[0]), d2 = Digit(g[1]), d3 = Digit(g[2]), d4 = Digit(g[3]);
    const QString thousands = d1 != 0 ? kDigits[d1] + QStringLiteral("仟") : QString();
    // With thousands but no hundreds a zero word fills the gap: 1023 reads 壹仟零贰拾叁.
    QString hundreds = d2 != 0 ? kDigits[d2] + QStringLiteral("佰") : d1 != 0 ? kZero : QString();
    QString tens;
    if (d3 != 0) {
        // Ten to nineteen drop the leading one only when nothing stands before them: 15 reads 拾伍,
        // 115 reads 壹佰壹拾伍.
        tens = d1 == 0 && d2 == 0 && d3 == 1 ? kTen : kDigits[d3] + kTen;
    } else if (d2 != 0) {
        // Tested on d2 alone, because without hundreds the zero word is already in place: 105
        // reads 壹佰零伍, and 1005 reads 壹仟零伍 with a single zero.
        tens = kZero;
    }
    QString units = d4 != 0 ? kDigits[d4] : QString();
    // Trailing zero words are dropped here and in the next step: 1000 reads 壹仟, 1200 reads 壹仟贰佰.
    if (d2 == 0 && d3 == 0 && d4 == 0) {
        hundreds.clear();
        tens.clear();
        units.clear();
    }
    if (d3 == 0 && d4 == 0) {
        tens.clear();
        units.clear();
    }
    if (d4 == 0) units.clear();
    return thousands + hundreds + tens + units;
}

QString IntegerWords(const QString& digits);

// A whole number read as a plain number: the words of its digits without
// their leading zeros.
QString Words(const QString& digits) {
    QString d = digits;
    while (d.size() > 1 && d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    return IntegerWords(d);
}

// The part below 万 (the last four digits): empty for 0, a zero word before
// it when it has no thousands.
QString LowPart(const QString& low) {
    const int value = low.toInt();
    if (value == 0) return {};
    return (value < 1000 ? kZero : QString()) + Words(low);
}

// Expects digits without leading zeros, which Words ensures for the parts. A head longer than four
// digits comes back here through Words and is split again.
QString IntegerWords(const QString& digits) {
    if (digits == QStringLiteral("0")) return kZero;
    const qsizetype n = digits.size();
    if (n > 8) {
        const QString mid = digits.mid(n - 8, 4);
        const QString low = digits.right(4);
        const int midValue = mid.toInt();
        QString midPart;
        if (midValue == 0) {
            // LowPart adds its own zero word only below 1000, so the gap is filled here for larger
            // values: 100005000 reads 壹亿零伍仟, while 100000005 gets its one zero from LowPart.
            if (low.toInt() >= 1000) midPart = kZero;
        } else {
            midPart = (midValue < 1000 ? kZero : QString()) + Words(mid) + QStringLiteral("万");
        }
        return Words(digits.left(n - 8)) + QStringLiteral("亿") + midPart + LowPart(low);
    }
    if (n > 4) return Words(digits.left(n - 4)) + QStringLiteral("万") + LowPart(digits.right(4));
    return Group(digits);
}

}  // namespace

QString AmountToChineseCapitals(int mode, double value) {
    if (mode != 0 && mode != 1) {
        ShowPrompt(QStringLiteral("参数错误：选择转换类型参数值错误！"), PromptKind::Error);
        return {};
    }
    // Infinity and not-a-number have no digits to read and give an empty text.
    if (!std::isfinite(value)) return {};
    const QString sign = value < 0 ? QStringLiteral("负") : QString();
    const double v = std::fabs(value);

    // The shortest form that reads back as the same double, without an exponent, so 0.1 stays
    // "0.1".
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    QString integer = s;
    QString fraction;
    if (const qsizetype point = s.indexOf(QLatin1Char('.')); point >= 0) {
        if (mode == 0 && s.size() - point - 1 > 2) {
            // Rounding can carry into the whole part, so the split is made afterwards: 9.996
            // becomes "10.00" and reads 拾元整.
            s = QString::number(v, 'f', 2).trimmed();
        }
        const qsizetype at = s.indexOf(QLatin1Char('.'));
        integer = s.left(at);
        fraction = s.mid(at + 1);
        bool allZero = true;
        for (QChar c : fraction) allZero = allZero && c == QLatin1Char('0');
        if (allZero) fraction.clear();
    }
    const QString words = IntegerWords(integer);

    if (mode == 1) {
        if (fraction.isEmpty()) return sign + words;
        QString f;
        for (QChar c : fraction) f += kDigits[Digit(c)];
        return sign + words + QStringLiteral("点") + f;
    }
    if (fraction.isEmpty()) return sign + words + QStringLiteral("元整");
    // A single decimal counts tenths: "5" becomes "50", read as 伍角.
    const QString r = fraction.leftJustified(2, QLatin1Char('0'));
    const int r1 = Digit(r[0]), r2 = Digit(r[1]);
    // An all-zero fraction was cleared above, so r2 is not 0 when r1 is. 128.05 reads 壹佰贰拾捌元零伍分,
    // but 0.05 reads just 伍分.
    const QString jiao = r1 != 0          ? kDigits[r1] + QStringLiteral("角")
                         : words != kZero ? kZero
                                          : QString();
    const QString fen = r2 != 0 ? kDigits[r2] + QStringLiteral("分") : QString();
    if (words != kZero) return sign + words + QStringLiteral("元") + jiao + fen;
    return sign + jiao + fen;
}

// Positions count GBK bytes, two to a Chinese character: start 3 and count 2 of "伍元" give "元". The
// range of start is checked before count, so a start past the end gives the error text even for a
// count of 0.
QString MidText(const QString& text, int start, int count) {
    const QByteArray bytes = TextToGbk(text);
    if (start > bytes.size()) return QStringLiteral("ERROR_OVERSTRING");
    if (count <= 0) return {};
    return GbkToText(bytes.mid(std::max(start, 1) - 1, count));
}

QString MediaFolder() { return QDir(ProgramFolder()).filePath(QStringLiteral("MEDIA")); }

void PlayMediaSound(const QString& mediaFolder, const QString& fileName) {
    PlaySoundFile(QDir(mediaFolder).filePath(fileName));
}

void SpeakAmountDue(double amount, const QString& mediaFolder, std::atomic<bool>& pending) {
    // The caller sets the flag beforehand; if it is already clear, nothing is played.
    if (pending.load()) {
        const QString words = AmountToChineseCapitals(0, amount);
        const QByteArray gbk = TextToGbk(words);
        QStringList files{QStringLiteral("tc.wav"), QStringLiteral("qf.wav")};
        for (int at = 1; at <= gbk.size();) {
            // In GBK a byte below 0x80 stands alone, and a higher one leads a pair. The cast
            // matters where char is signed, since such bytes would otherwise be negative. The
            // position is 1-based to suit MidText, hence at - 1.
            if (static_cast<unsigned char>(gbk[at - 1]) < 0x80) {
                ++at;  // a single-byte character has no sound
                continue;
            }
            files << MidText(words, at, 2) + QStringLiteral(".wav");
            at += 2;
        }
        for (const QString& file : files) {
            if (!pending.load()) break;
            PlayMediaSound(mediaFolder, file);
        }
    }
    // Reached on every path, including when the flag was clear on entry.
    StopSound();
    pending = false;
}
