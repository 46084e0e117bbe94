#pragma once

#include <QString>
#include <QStringList>

namespace kobri::db {
class Query;
}

namespace kobri::forms {

/// How a search compares letters: both sides in upper case, both in lower case, or exactly as typed.
enum class LetterCase { Upper, Lower, Identical };

/// The comparison part of a filter line and the text it compares with, which reaches the server bound to
/// the parameter the comparison names.
struct Predicate {
    QString comparison; ///< e.g. "LIKE :PESQUISA_VALOR"
    QString value;      ///< e.g. "%ANA%"
};

/**
 * @brief The filter of the search dialogs with word search: one line after the WHERE marker of a wrapped
 * statement comparing one result column with the typed value.
 *
 * Only the column name, taken from the query's own result columns, is written into the statement; the
 * typed value is always bound as a parameter, so quotes or percent signs in it cannot change the statement.
 */
class SearchFilter {
public:
    /// Name of the parameter that carries the searched value.
    static constexpr QLatin1String ParamName{"PESQUISA_VALOR"};

    /// The filter line: WHERE, the quoted column under the letter-case function, and the comparison.
    static QString filterLine(const QString& column, LetterCase mode, const QString& comparison);
    /// The typed text as the letter-case mode compares it.
    static QString caseValue(const QString& typed, LetterCase mode);

    /**
     * The statement with its filter section replaced: the WHERE marker and any filter after it, up to the
     * last ORDER BY marker, give way to the WHERE marker and @p line; the ordering section stays.
     */
    static QStringList withFilter(const QStringList& lines, const QString& line);

    /// Moves an open query to its first row; @returns true when that is its only row.
    static bool singleRowFound(db::Query& query);
};

} // namespace kobri::forms
