#pragma once

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace kobri::hostdb
{

/**
 * @brief One prepared sqlite3 statement, finalized on destruction. Used by the server functions and the
 * seed writer, which work on the raw handle below Qt. @throws DbError with SQLite's text on any failure.
 */
class Statement
{
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds parameter i (1-based): null, integers, doubles, booleans, texts; dates as ISO text.
    void bind(int i, const QVariant& value);
    void bindValue(int i, sqlite3_value* value);
    /// @returns true while a row is available.
    bool step();
    void reset();

    bool isNull(int column) const;
    double doubleAt(int column) const;
    QString textAt(int column) const;
    sqlite3_value* valueAt(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace kobri::hostdb
