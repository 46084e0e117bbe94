/*
 * Splits a statement into tokens. tokenize builds a Tokenizer over the caller's text, and run
 * repeatedly skips blanks and comments and dispatches on the current character to one reader. Each
 * reader advances the shared cursor m_pos past its token and calls push, which slices the raw text
 * from the token's start and stores a normalized copy next to it. Any text the dialect cannot read
 * ends the whole call with a DbError.
 */
#include "db/dialect/Tokenizer.h"

#include "db/DbError.h"

#include <QStringList>

namespace kobri::db::dialect
{

namespace
{

bool isWordStart(QChar c)
{
    // Digits, '$' and '#' may follow a word's first character but never start a word.
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

/// Upper case of an identifier; plain ASCII words skip Qt's full Unicode case mapping.
QString folded(QStringView word)
{
    QString out(word.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (QChar c : word) {
        // The first non-ASCII character drops the partial result and folds the whole word with
        // Qt's full case mapping.
        if (c.unicode() >= 0x80)
            return word.toString().toUpper();
        *dst++ = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    }
    return out;
}

/// One shared string per punctuation character, so that most symbols cost no allocation.
QString singleCharSymbol(QChar c)
{
    static const QString symbols = QStringLiteral("(),;.*/+-=<>");
    // Returning an element copies a reference to its implicitly shared data, not the characters.
    static const QStringList shared = [] {
        QStringList list;
        for (QChar s : symbols)
            list << QString(s);
        return list;
    }();
    const qsizetype k = symbols.indexOf(c);
    // Any character outside this list gets a fresh string.
    return k < 0 ? QString(c) : shared[k];
}

} // namespace

std::vector<SqlToken> Tokenizer::tokenize(const QString& sql)
{
    Tokenizer t(sql);
    // Estimates about one token per four characters; an empty text reserves nothing.
    t.m_tokens.reserve(size_t(sql.size() / 4));
    t.run();
    return std::move(t.m_tokens);
}

void Tokenizer::run()
{
    while (m_pos < m_sql.size()) {
        if (skipBlankOrComment())
            continue;
        const QChar c = m_sql[m_pos];
        if (c == u'\'')
            readQuoted(c, SqlToken::Kind::String);
        else if (c == u'"')
            readQuoted(c, SqlToken::Kind::Quoted);
        else if (isWordStart(c))
            readWord();
        else if (c.isDigit() || (c == u'.' && m_pos + 1 < m_sql.size() && m_sql[m_pos + 1].isDigit()))
            readNumber();
        else if (c == u'?')
            readParam();
        else
            readSymbol();
    }
}

bool Tokenizer::skipBlankOrComment()
{
    const QChar c = m_sql[m_pos];
    if (c.isSpace()) {
        ++m_pos;
        return true;
    }
    const QChar next = m_pos + 1 < m_sql.size() ? m_sql[m_pos + 1] : QChar();
    if (c == u'-' && next == u'-') {
        const qsizetype end = m_sql.indexOf(u'\n', m_pos);
        // The newline is consumed with the comment; a comment on the last line runs to the end of
        // the text.
        m_pos = end < 0 ? m_sql.size() : end + 1;
        return true;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = m_sql.indexOf(u"*/", m_pos + 2);
        if (end < 0)
            throw DbError(QStringLiteral("ORA-01756: unterminated comment in the statement"));
        m_pos = end + 2;
        return true;
    }
    return false;
}

void Tokenizer::readQuoted(QChar quote, SqlToken::Kind kind)
{
    const qsizetype start = m_pos++;
    while (m_pos < m_sql.size()) {
        if (m_sql[m_pos] == quote) {
            // A doubled quote is part of the literal: 'it''s' is one String token whose raw text
            // keeps both quotes and the doubling.
            if (m_pos + 1 < m_sql.size() && m_sql[m_pos + 1] == quote) {
                m_pos += 2;
                continue;
            }
            ++m_pos;
            push(kind, start);
            return;
        }
        ++m_pos;
    }
    throw DbError(QStringLiteral("ORA-01756: quoted string not properly terminated"));
}

void Tokenizer::readWord()
{
    const qsizetype start = m_pos;
    while (m_pos < m_sql.size() && isWordChar(m_sql[m_pos]))
        ++m_pos;
    push(SqlToken::Kind::Word, start);
}

void Tokenizer::readNumber()
{
    const qsizetype start = m_pos;
    while (m_pos < m_sql.size() && (m_sql[m_pos].isDigit() || m_sql[m_pos] == u'.'))
        ++m_pos;
    if (m_pos < m_sql.size() && (m_sql[m_pos] == u'e' || m_sql[m_pos] == u'E')) {
        qsizetype p = m_pos + 1;
        if (p < m_sql.size() && (m_sql[p] == u'+' || m_sql[p] == u'-'))
            ++p;
        if (p < m_sql.size() && m_sql[p].isDigit()) {
            m_pos = p;
            while (m_pos < m_sql.size() && m_sql[m_pos].isDigit())
                ++m_pos;
        }
    }
    push(SqlToken::Kind::Number, start);
}

void Tokenizer::readParam()
{
    const qsizetype start = m_pos++;
    while (m_pos < m_sql.size() && m_sql[m_pos].isDigit())
        ++m_pos;
    // A bare '?' reads no digits, so the cursor is still just past it; "?12" becomes one Param
    // token "?12".
    if (m_pos == start + 1)
        throw DbError(QStringLiteral("Oracle dialect: a parameter must be numbered (?N)"));
    push(SqlToken::Kind::Param, start);
}

void Tokenizer::readSymbol()
{
    const qsizetype start = m_pos;
    const QChar c = m_sql[m_pos];
    // "(+)" is tried first, so that '(' is an ordinary symbol only when no outer-join mark
    // follows.
    if (c == u'(' && readOuterMark())
        return;
    const QChar next = m_pos + 1 < m_sql.size() ? m_sql[m_pos + 1] : QChar();
    const bool pair = (c == u'|' && next == u'|') || (c == u'<' && (next == u'>' || next == u'=')) ||
                      ((c == u'!' || c == u'^' || c == u'>') && next == u'=');
    // '|', '!' and '^' are accepted only as the first half of a pair: "a | b" throws.
    if (!pair && !QStringView(u"(),;.*/+-=<>").contains(c))
        throw DbError(QStringLiteral("Oracle dialect: unexpected character '%1' in the statement").arg(c));
    m_pos += pair ? 2 : 1;
    push(SqlToken::Kind::Symbol, start);
}

bool Tokenizer::readOuterMark()
{
    qsizetype p = m_pos + 1;
    const auto skipBlanks = [&] {
        while (p < m_sql.size() && m_sql[p].isSpace())
            ++p;
    };
    skipBlanks();
    // Only blanks may separate the parts of "( + )"; a comment between them leaves '(' as a plain
    // symbol.
    if (p >= m_sql.size() || m_sql[p] != u'+')
        return false;
    ++p;
    skipBlanks();
    if (p >= m_sql.size() || m_sql[p] != u')')
        return false;
    const qsizetype start = m_pos;
    // The mark's single token spans from '(' through ')', blanks included.
    m_pos = p + 1;
    push(SqlToken::Kind::OuterMark, start);
    return true;
}

void Tokenizer::push(SqlToken::Kind kind, qsizetype start)
{
    // The view points into m_sql, so the tokens stay valid only while the caller's text lives.
    const QStringView raw = QStringView(m_sql).mid(start, m_pos - start);
    QString text;
    if (kind == SqlToken::Kind::Word)
        text = folded(raw);
    else if (kind == SqlToken::Kind::Symbol && raw.size() == 1)
        text = singleCharSymbol(raw.front());
    else
        text = raw.toString();
    m_tokens.push_back(SqlToken{kind, std::move(text), raw});
}

} // namespace kobri::db::dialect
