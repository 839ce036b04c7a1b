/*
 * Scans a select's text once from left to right for the FROM at parenthesis depth 0. Spaces and
 * comments are passed over without counting as tokens; quoted parts count as one token each, and
 * their content is not looked at. The token count serves to check the first word and the one after
 * it.
 */
#include "platform/data/select_text.h"

namespace selecttext {

namespace {

bool isWordChar(QChar c) {
    // Characters above 127 count as word characters, so a non-ASCII name stays one word and a
    // "from" within it is not taken for the keyword.
    return c.isLetterOrNumber() || c == '_' || c == '$' || c.unicode() > 127;
}

// Index just past a quoted part that starts at `i` with `open` and ends with
// `close`; a doubled closing character stands for itself.
int skipQuoted(const QString& s, int i, QChar close) {
    const int n = int(s.size());
    for (++i; i < n; ++i) {
        if (s[i] == close) {
            // In 'it''s' the doubled quote is skipped as a pair and the part goes on; a bracketed
            // name ends at its first ].
            if (i + 1 < n && s[i + 1] == close && close != ']') {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    // An unclosed quote takes up the rest of the text, so columnListEnd ends with -1.
    return n;
}

}  // namespace

int columnListEnd(const QString& sql) {
    const int n = int(sql.size());
    int depth = 0;
    int tokens = 0;  // tokens seen; the first must be SELECT
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else if (c == '\'' || c == '"' || c == '`') {
            if (tokens == 0) return -1;
            i = skipQuoted(sql, i, c);
            ++tokens;
        } else if (c == '[') {
            if (tokens == 0) return -1;
            i = skipQuoted(sql, i, ']');
            ++tokens;
        } else if (isWordChar(c)) {
            const int start = i;
            while (i < n && isWordChar(sql[i])) ++i;
            const QString word = sql.mid(start, i - start);
            if (tokens == 0 && word.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0) {
                return -1;
            }
            // Tested on the second token alone: count(distinct a) further on does not rule the
            // select out.
            if (tokens == 1 && word.compare(QLatin1String("distinct"), Qt::CaseInsensitive) == 0) {
                return -1;
            }
            // In "select a, (select 1 from t) from u" the FROM at 20 lies at depth 1 and is passed
            // over; 28 is returned.
            if (depth == 0 && word.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
                return start;
            }
            ++tokens;
        } else {
            if (tokens == 0) return -1;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            ++i;
            ++tokens;
        }
    }
    return -1;
}

}  // namespace selecttext
