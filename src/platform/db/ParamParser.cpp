/*
 * Scans a statement once from left to right, stepping over quoted text and comments, and rewrites
 * each ":name" into two placeholder forms while collecting the distinct names. Text between
 * parameters is appended in slices from the mark copied, so each output gets every character
 * outside parameters once, in order.
 */
#include "db/ParamParser.h"

namespace kobri::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

/// Index just past a literal or comment starting at i, or i when none starts there.
qsizetype skipQuotedOrComment(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    // Both quote kinds close on the character that opened them, and a doubled quote stays inside,
    // so 'it''s' is one literal. An unterminated literal runs to the end of the text.
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote inside the literal
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        // The newline itself is not skipped; the caller reads it as ordinary text.
        const qsizetype end = s.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

ParsedSql parseParams(const QString& text)
{
    ParsedSql parsed;
    QStringList upperNames;
    const qsizetype n = text.size();
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        // A colon after another colon is passed over, so "x::int" yields no parameter; ":=" fails
        // because '=' is not a name character.
        if (text[i] != u':' || i + 1 >= n || !isNameChar(text[i + 1]) || (i > 0 && text[i - 1] == u':')) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isNameChar(text[end]))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        // Names match by upper case. For "a = :Id or b = :ID", names is ["Id"], occurrences [0,
        // 0], positional "a = ? or b = ?", numbered "a = ?1 or b = ?1".
        qsizetype index = upperNames.indexOf(name.toUpper());
        if (index < 0) {
            index = upperNames.size();
            upperNames << name.toUpper();
            parsed.names << name;
        }
        parsed.occurrences.push_back(int(index));
        const QStringView between = QStringView(text).mid(copied, i - copied);
        parsed.positional += between;
        parsed.positional += u'?';
        parsed.numbered += between;
        parsed.numbered += u'?' + QString::number(index + 1);
        copied = i = end;
    }
    parsed.positional += QStringView(text).mid(copied);
    parsed.numbered += QStringView(text).mid(copied);
    return parsed;
}

} // namespace kobri::db
