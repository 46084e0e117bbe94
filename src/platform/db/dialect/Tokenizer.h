#pragma once

#include "db/dialect/SqlToken.h"

#include <vector>

namespace kobri::db::dialect
{

/**
 * @brief Splits an Oracle statement into tokens. Comments and blanks are dropped, unquoted words are
 * folded to upper case, "(+)" becomes one outer-join mark. @throws DbError on an unterminated literal
 * or a character outside the dialect (a named parameter that was not numbered, for instance).
 * The tokens view the text they were read from, which must outlive them.
 */
class Tokenizer
{
public:
    static std::vector<SqlToken> tokenize(const QString& sql);

private:
    explicit Tokenizer(const QString& sql) : m_sql(sql) {}
    void run();
    bool skipBlankOrComment();
    void readQuoted(QChar quote, SqlToken::Kind kind);
    void readWord();
    void readNumber();
    void readParam();
    void readSymbol();
    bool readOuterMark();
    void push(SqlToken::Kind kind, qsizetype start);

    const QString& m_sql;
    qsizetype m_pos = 0;
    std::vector<SqlToken> m_tokens;
};

} // namespace kobri::db::dialect
