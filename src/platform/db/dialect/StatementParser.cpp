/*
 * Parses one Oracle statement text into statement trees. parse() builds a parser that keeps its
 * own copy of the text, tokenizes that copy and hands the token list to a QueryParser; run() then
 * chooses between a single statement and a BEGIN ... END block. Blocks are split at top-level
 * semicolons, and each inner part becomes either DML or a host-schema procedure call. SET ROLE
 * becomes a call of KOBRI.SET_ROLE with the role and password as text literals.
 */
#include "db/dialect/StatementParser.h"

#include "db/dialect/DialectError.h"
#include "db/dialect/Tokenizer.h"

namespace kobri::db::dialect
{

namespace
{

using Kind = SqlToken::Kind;

QString sqlLiteral(QString text)
{
    // Single quotes are doubled, so the text it's becomes 'it''s'.
    return u'\'' + text.replace(u'\'', u"''"_qs) + u'\'';
}

} // namespace

std::vector<Statement> StatementParser::parse(const QString& oracleSql)
{
    return StatementParser(oracleSql).run();
}

StatementParser::StatementParser(const QString& oracleSql)
    : m_sql(oracleSql), m_t(Tokenizer::tokenize(m_sql)), m_queries(m_t)
{
}

std::vector<Statement> StatementParser::run() const
{
    Span span{0, m_t.size()};
    // Trailing semicolons are removed, including the one after a block's END.
    while (!span.empty() && m_t.isSymbol(span.end - 1, u";"))
        --span.end;
    if (span.empty())
        throw DbError(QStringLiteral("ORA-00900: invalid SQL statement (empty)"));
    if (m_t.isWord(span.begin, u"BEGIN"))
        return block(span);
    // Any remaining top-level semicolon means more than one statement.
    if (m_t.findTopLevel(span, [&](int i) { return m_t.isSymbol(i, u";"); }) < span.end)
        throw DbError(QStringLiteral("ORA-00911: invalid character ; (one statement at a time)"));
    std::vector<Statement> statements;
    statements.push_back(single(span));
    return statements;
}

Statement StatementParser::single(Span span) const
{
    const SqlToken& first = m_t[span.begin];
    if (first.isWord(u"SELECT") || first.isWord(u"WITH"))
        return {Statement::Kind::Query, m_queries.query(span)};
    if (first.isWord(u"DELETE") || first.isWord(u"UPDATE") || first.isWord(u"INSERT"))
        return m_queries.dml(span);
    if (first.isWord(u"SET") && m_t.isWord(span.begin + 1, u"ROLE"))
        return setRole(span);
    unsupported(u"the statement "_qs + first.text);
}

std::vector<Statement> StatementParser::block(Span span) const
{
    if (!m_t.isWord(span.end - 1, u"END"))
        throw DbError(QStringLiteral("PLS-00103: the block does not end with END;"));
    std::vector<Statement> statements;
    // The body lies between BEGIN and the final END. For "BEGIN NULL; END" start=1 and end=3, and
    // the semicolon at 2 gives the part {1,2}.
    int start = span.begin + 1;
    const int end = span.end - 1;
    while (start < end) {
        const int semicolon = m_t.findTopLevel({start, end}, [&](int i) { return m_t.isSymbol(i, u";"); });
        if (semicolon >= end)
            throw DbError(QStringLiteral("PLS-00103: missing ; after a statement of the block"));
        const Span inner{start, semicolon};
        // An empty part or a lone NULL adds no statement; in the example above this leaves the
        // list empty and raises "empty block".
        if (!inner.empty() && !(inner.end - inner.begin == 1 && m_t.isWord(inner.begin, u"NULL")))
            statements.push_back(procedureCall(inner));
        start = semicolon + 1;
    }
    if (statements.empty())
        throw DbError(QStringLiteral("PLS-00103: empty block"));
    return statements;
}

Statement StatementParser::procedureCall(Span span) const
{
    const SqlToken& first = m_t[span.begin];
    if (first.isWord(u"DELETE") || first.isWord(u"UPDATE") || first.isWord(u"INSERT"))
        return m_queries.dml(span);
    if (first.kind != Kind::Word || !ExpressionParser::isHostSchema(first.text))
        unsupported(u"the PL/SQL statement "_qs + first.text + u" inside BEGIN ... END"_qs);
    int i = span.begin;
    // Walks a dotted path of words, so i ends on the last name; KOBRI.PKG.PROC(1) ends on PROC.
    while (m_t.isSymbol(i + 1, u".") && i + 2 < span.end && m_t[i + 2].kind == Kind::Word)
        i += 2;
    const int last = m_t.isSymbol(i + 1, u"(") ? m_t.closingParen(i + 1) : i;
    // The call must span the whole part and contain at least one dot, so a bare schema name alone
    // is rejected.
    if (last != span.end - 1 || i == span.begin)
        unsupported(u"this PL/SQL statement inside BEGIN ... END (only procedure calls and DML)"_qs);
    Statement s{Statement::Kind::ProcedureCall};
    s.call = m_queries.expressions().parse(span);
    return s;
}

Statement StatementParser::setRole(Span span) const
{
    // The password never appears in an error message.
    const bool shape = span.end - span.begin == 6 && m_t[span.begin + 2].kind == Kind::Word &&
                       m_t.isWord(span.begin + 3, u"IDENTIFIED") && m_t.isWord(span.begin + 4, u"BY");
    const SqlToken& password = m_t[span.end - 1];
    if (!shape || (password.kind != Kind::Word && password.kind != Kind::Quoted))
        unsupported(u"this form of SET ROLE (only SET ROLE name IDENTIFIED BY password)"_qs);
    // The raw text keeps the password's case, which the folded token text would lose; a quoted
    // password loses its quotes and has doubled quotes undone.
    QString secret = password.raw.toString();
    if (password.kind == Kind::Quoted)
        secret = secret.mid(1, secret.size() - 2).replace(u"\"\""_qs, u"\""_qs);
    std::vector<ExprPtr> arguments;
    // The role name uses the token text, which is upper case for an unquoted word.
    arguments.push_back(makeExpr(Expr::Kind::Token, sqlLiteral(m_t[span.begin + 2].text)));
    arguments.push_back(makeExpr(Expr::Kind::Token, sqlLiteral(secret)));
    Statement s{Statement::Kind::ProcedureCall};
    s.call = makeExpr(Expr::Kind::ServerCall, u"KOBRI.SET_ROLE"_qs, std::move(arguments));
    // The path is set apart from the text because the emitter's server-call hook reads the path.
    s.call->path = {u"KOBRI"_qs, u"SET_ROLE"_qs};
    return s;
}

} // namespace kobri::db::dialect
