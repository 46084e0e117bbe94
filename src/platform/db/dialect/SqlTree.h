#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kobri::db::dialect
{

struct Query;

/**
 * @brief One node of an Oracle expression, as the parser read it. Operators that bind operands the engines treat
 * differently (arithmetic, "||", calls) are nodes of their own; comparisons, logic and other keywords that read
 * the same on every engine stay Token nodes inside a Sequence, in the order written.
 */
struct Expr {
    enum class Kind {
        Token,       ///< text every engine reads alike: number, text literal, keyword, operator, bare or quoted name
        Null,        ///< NULL, or the empty text '' that Oracle takes for it
        Param,       ///< a numbered parameter; text holds its number
        Column,      ///< qualifier.name (qualifier may be empty) or qualifier.*
        Sequence,    ///< children joined with blanks: a condition, a CASE body, a VALUES list
        List,        ///< children as a parenthesised comma list
        Subquery,    ///< a parenthesised query
        Case,        ///< CASE ... END around the Sequence child
        Call,        ///< a built-in function: text is its name; window when OVER follows
        ServerCall,  ///< a function or procedure of a host schema: path holds schema[, package], name
        Sysdate,     ///< the current date and time
        DateLiteral, ///< DATE 'YYYY-MM-DD'; text holds the quoted literal
        Sign,        ///< a unary + or - (text) applied to the child
        Arithmetic,  ///< child op child, with op in text: +, -, * or /
        Concat,      ///< children joined by "||"
        DayRange,    ///< trunc(column) between ?a and ?b: children column, from, to and the whole condition
    };

    struct OrderItem {
        std::unique_ptr<Expr> expr;
        QString direction; ///< ASC or DESC
        QString nulls;     ///< FIRST or LAST, Oracle's default made explicit
    };
    struct Window {
        std::vector<std::unique_ptr<Expr>> partition;
        std::vector<OrderItem> order;
    };

    Kind kind;
    QString text;
    QString qualifier;                           ///< Column: the table alias or name before the dot
    QStringList path;                            ///< ServerCall: schema, package (optional), name
    bool parens = true;                          ///< ServerCall: false when called without parentheses
    std::vector<std::unique_ptr<Expr>> children; ///< operands, arguments or parts, by kind
    std::unique_ptr<Query> query;                ///< Subquery
    std::unique_ptr<Window> window;              ///< Call with OVER
};
using ExprPtr = std::unique_ptr<Expr>;
using OrderItem = Expr::OrderItem;

/// A table of the FROM list, of a DELETE, UPDATE or INSERT.
struct TableRef {
    QString schema; ///< a host schema, or empty
    QString name;   ///< the table's name; DUAL for Oracle's one-row table
    std::unique_ptr<Query> subquery;
    QString alias; ///< how the statement names it: the explicit alias, else the bare table name
};

struct SelectItem {
    ExprPtr expr;  ///< null for "*"
    QString alias; ///< the explicit alias, or the column's own name for "t.column"
    bool explicitAlias = false;
};

/// A condition with "(+)" marks: it joins outerAlias to the tables in others.
struct OuterCondition {
    QString outerAlias;
    ExprPtr condition; ///< the marks left out
    QSet<QString> others;
};

struct SelectBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    std::vector<ExprPtr> where; ///< conjuncts without "(+)" or ROWNUM
    std::vector<OuterCondition> outerJoins;
    int limit = -1; ///< from the ROWNUM conditions; -1 without
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
};

struct CommonTable {
    QString name;
    QStringList columns;
    std::unique_ptr<Query> query;
};

/// WITH list and compound select: arms joined by operators (UNION [ALL], INTERSECT, EXCEPT).
struct Query {
    std::vector<CommonTable> with;
    std::vector<SelectBlock> arms;
    QStringList operators;
};

/// One statement to run: exactly one of its parts is set, by kind.
struct Statement {
    enum class Kind { Query, Delete, Update, Insert, ProcedureCall };
    Kind kind;
    std::unique_ptr<Query> query;     ///< Query; Insert from a query
    TableRef table;                   ///< Delete, Update, Insert
    std::vector<ExprPtr> assignments; ///< Update: "column = value" each; Insert: the column list
    ExprPtr values;                   ///< Insert ... VALUES (the text after VALUES)
    ExprPtr where;                    ///< Delete, Update; null without
    ExprPtr call;                     ///< ProcedureCall: a ServerCall
};

} // namespace kobri::db::dialect
