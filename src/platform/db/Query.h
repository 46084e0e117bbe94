#pragma once

#include "db/Connection.h"
#include "db/Field.h"
#include "db/ParamParser.h"
#include "db/ResultSet.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace kobri::db {

class Database;
class Param;

/**
 * @brief A statement held as a list of lines, with named parameters, whose result is fetched whole
 * into a client-side dataset.
 *
 * Parameters are written ":name" (letters, digits, underscore); names match without regard to case
 * and every occurrence of a name shares one value. Changing the statement closes the query and keeps
 * the values of parameters whose names remain. Errors of the server raise DbError.
 */
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name);

    // --- statement -----------------------------------------------------------------------------
    const QStringList& sql() const { return m_lines; }
    void setSql(const QStringList& lines);
    /// Replaces the statement with one text (it may contain line breaks; kept as one line).
    void setSqlText(const QString& text);
    void addLine(const QString& line);
    /// The statement as one text, lines joined with line breaks.
    QString sqlText() const;

    // --- parameters ----------------------------------------------------------------------------
    /// Distinct parameter names of the statement, in order of first occurrence, as written first.
    QStringList paramNames() const;
    void setFloat(const QString& name, double value);
    void setInteger(const QString& name, qint64 value);
    void setText(const QString& name, const QString& value);
    void setDateTime(const QString& name, double oleDate);
    void setNull(const QString& name);
    ParamValue paramValue(const QString& name) const;
    /// All values by upper-case name (for saving and restoring around a statement change).
    std::vector<std::pair<QString, ParamValue>> paramValues() const;
    void setParamValues(const std::vector<std::pair<QString, ParamValue>>& values);

    // --- running -------------------------------------------------------------------------------
    /// Runs the statement and fetches every row. @throws DbError; an unknown parameter name, or one left
    /// without a value, is an error too.
    void open();
    /**
     * Runs the statement again, open or not: the earlier result stays in place (rows, current row) until the new one
     * has arrived whole, and stays for good when the statement is cancelled. An error closes the result, as a failed
     * open leaves it. @throws DbError; StatementCancelled
     */
    void refresh();
    /// What refreshAs() leaves when the new statement fails.
    enum class FailureLeaves {
        NewStatementClosed, ///< the failed statement, closed, as a failed open leaves a query
        EarlierResult,      ///< the earlier statement and rows, as if nothing had been tried
    };
    /**
     * Runs the statement that @p change makes of a copy of this one (its lines and parameter values; as it stands
     * without @p change) and takes it, with its rows, once they have arrived whole. Until then the query keeps its
     * statement, rows and current row, and keeps them for good when the statement is cancelled.
     * @throws StatementCancelled; DbError, leaving what @p failure says
     */
    void refreshAs(const std::function<void(Query&)>& change,
                   FailureLeaves failure = FailureLeaves::NewStatementClosed);
    void close();
    bool isActive() const { return m_active; }
    /// Runs a statement without result (DML, PL/SQL block). @returns the rows affected.
    qint64 execSql();
    qint64 rowsAffected() const { return m_rowsAffected; }

    /// Runs after every opening, once the rows are there and the first is current.
    std::function<void(Query&)> afterOpen;

    // --- dataset -------------------------------------------------------------------------------
    int fieldCount() const { return m_result.columnCount(); }
    const std::vector<ColumnInfo>& columns() const { return m_result.columns(); }
    /// Index of a field by name (case-insensitive), -1 when none.
    int fieldIndex(const QString& name) const;
    /// @throws DbError "Field 'X' not found" when the result has no such column.
    Field fieldByName(const QString& name) const;
    Field field(int index) const;
    /// Cell access for views: row and column indexes of the dataset.
    QVariant cell(int row, int column) const { return m_result.value(row, column); }
    /// The fetched result itself, for readers of many cells (sorting, sums, exports) that want its native types.
    const ResultSet& result() const { return m_result; }
    Field fieldAt(int row, int column) const;

    int recordCount() const { return m_result.rowCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    /// Current row, 0-based; -1 when the dataset is empty or closed.
    int recNo() const { return m_row; }
    void setRecNo(int row);
    void first();
    void last();
    void next();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    /// Moves to the first row whose field equals the value (texts compared case-insensitively when asked).
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false);

    /// A bookmark is the row's position in the fetched result; it stays valid until the next open.
    using Bookmark = int;
    Bookmark bookmark() const { return m_row; }
    bool bookmarkValid(Bookmark b) const { return m_active && b >= 0 && b < recordCount(); }
    void gotoBookmark(Bookmark b);

    /// Display formats by field name (case-insensitive), read by views.
    void setDisplayFormat(const QString& fieldName, const QString& format);
    QString displayFormat(const QString& fieldName) const;

    // --- cached updates: changes live only in the client-side dataset ---------------------------
    /// Overwrites one cell of the fetched result and announces the change.
    void setCell(int row, int column, const QVariant& value);
    void setFieldValue(const QString& fieldName, const QVariant& value);

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);
    void rowChanged(int row);

private:
    void statementChanged();
    const ParsedSql& parsed() const;
    ParamValue& param(const QString& name);
    ResultSet run();
    /// This query's statement and parameter values become @p other's; it closes.
    void takeStatementOf(const Query& other);
    /// Takes a fetched result as the open dataset.
    void adopt(ResultSet result);
    void setCurrent(int row);
    Database& database() const;

    QString m_databaseName;
    QStringList m_lines;
    mutable ParsedSql m_parsed;
    mutable bool m_parsedValid = false;
    mutable std::vector<std::pair<QString, ParamValue>> m_params; // upper-case name -> value
    QHash<QString, QString> m_displayFormats;                     // upper-case field name -> format
    Database* m_registeredWith = nullptr;

    bool m_active = false;
    ResultSet m_result;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    qint64 m_rowsAffected = 0;
};

} // namespace kobri::db
