#include "db/dialect/Tokenizer.h"

#include "db/DbError.h"

namespace kobri::db::dialect {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

std::vector<SqlToken> Tokenizer::tokenize(const QString& sql)
{
    Tokenizer t(sql);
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
    const QStringView rest = QStringView(m_sql).mid(m_pos);
    if (rest.startsWith(u"--")) {
        const qsizetype end = m_sql.indexOf(u'\n', m_pos);
        m_pos = end < 0 ? m_sql.size() : end + 1;
        return true;
    }
    if (rest.startsWith(u"/*")) {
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
    m_tokens.back().text = m_tokens.back().raw.toUpper();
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
    if (m_pos == start + 1)
        throw DbError(QStringLiteral("Oracle dialect: a parameter must be numbered (?N)"));
    push(SqlToken::Kind::Param, start);
}

void Tokenizer::readSymbol()
{
    static const QStringView twoChar[] = {u"||", u"<>", u"!=", u"^=", u"<=", u">="};
    const QStringView rest = QStringView(m_sql).mid(m_pos);
    if (rest.startsWith(u"(+)") || (rest.startsWith(u"(") && rest.mid(1).trimmed().startsWith(u"+"))) {
        const qsizetype plus = m_sql.indexOf(u'+', m_pos);
        const qsizetype close = m_sql.indexOf(u')', plus);
        if (close > 0 && QStringView(m_sql).mid(plus + 1, close - plus - 1).trimmed().isEmpty()) {
            const qsizetype start = m_pos;
            m_pos = close + 1;
            push(SqlToken::Kind::OuterMark, start);
            return;
        }
    }
    for (QStringView s : twoChar) {
        if (rest.startsWith(s)) {
            const qsizetype start = m_pos;
            m_pos += 2;
            push(SqlToken::Kind::Symbol, start);
            return;
        }
    }
    static const QString single = QStringLiteral("(),;.*/+-=<>");
    if (!single.contains(m_sql[m_pos]))
        throw DbError(QStringLiteral("Oracle dialect: unexpected character '%1' in the statement").arg(m_sql[m_pos]));
    push(SqlToken::Kind::Symbol, m_pos++);
}

void Tokenizer::push(SqlToken::Kind kind, qsizetype start)
{
    const QString raw = m_sql.mid(start, m_pos - start);
    m_tokens.push_back(SqlToken{kind, raw, raw});
}

} // namespace kobri::db::dialect
