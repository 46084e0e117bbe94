#pragma once

#include <QString>

namespace kobri::db::dialect
{

/// One lexical unit of an Oracle statement.
struct SqlToken {
    enum class Kind {
        Word,      ///< unquoted identifier or keyword; text folded to upper case
        Quoted,    ///< "quoted identifier", quotes included, case kept
        String,    ///< 'string literal', quotes included
        Number,    ///< numeric literal
        Param,     ///< ?N placeholder
        Symbol,    ///< operator or punctuation
        OuterMark, ///< the outer-join mark (+)
    };

    Kind kind;
    QString text;
    QStringView raw; ///< the text as written, viewing the statement the tokens were read from

    bool is(Kind k, QStringView t) const
    {
        return kind == k && text.size() == t.size() && !t.isEmpty() && text.front() == t.front() && text == t;
    }
    bool isWord(QStringView w) const { return is(Kind::Word, w); }
    bool isSymbol(QStringView s) const { return is(Kind::Symbol, s); }
};

} // namespace kobri::db::dialect
