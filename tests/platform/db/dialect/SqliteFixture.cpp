/*
 * Wraps an in-memory SQLite connection that has SqlFunctions installed plus fake host server
 * functions. run and prepareError translate Oracle text with translateForSqlite, then prepare each
 * resulting statement; run also binds, steps and finalizes it, and returns the cells as text. The
 * fakes find the fixture through the user-data pointer set when they are registered, and they
 * record the current company and the last role and password there for tests to read. exec skips
 * translation and is meant for raw setup SQL.
 */
#include "SqliteFixture.h"

#include "db/DbError.h"
#include "db/sqlite/SqlFunctions.h"
#include "db/sqlite/SqliteEmitter.h"

#include <QLocale>
#include <sqlite3.h>
#include <stdexcept>

namespace kobri::db::dialect::test
{

namespace
{

QString text(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

SqliteFixture* fixtureOf(sqlite3_context* ctx)
{
    // The user data is the fixture pointer passed to sqlite3_create_function_v2 in
    // registerServerFakes.
    return static_cast<SqliteFixture*>(sqlite3_user_data(ctx));
}

// Fakes of the host's server functions, just enough to tell the calls apart.
void permission(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Returns 0 for company 99 and 1 for any other company.
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) == 99 ? 0 : 1);
}

void getCompany(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QVariant& company = fixtureOf(ctx)->currentCompany;
    if (company.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, company.toLongLong());
}

void setCompany(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Stored as a 64-bit integer, so a double argument such as 7.0 reads back as 7.
    fixtureOf(ctx)->currentCompany = sqlite3_value_int64(argv[0]);
    sqlite3_result_null(ctx);
}

void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fixtureOf(ctx)->lastRole = text(argv[0]);
    fixtureOf(ctx)->lastPassword = text(argv[1]);
    sqlite3_result_null(ctx);
}

void nothing(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_null(ctx);
}

// Joins every argument with '/' after "desc:". For example, ('ORA-00001: x') gives
// "desc:ORA-00001: x".
void describe(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QStringList parts;
    for (int i = 0; i < argc; ++i)
        parts << text(argv[i]);
    resultText(ctx, u"desc:"_qs + parts.join(u'/'));
}

void orderValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Returns ten times its argument.
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) * 10);
}

// NULL shows as "<null>". Doubles use the shortest form that round-trips, so 6.5 prints "6.5".
QString cellText(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL:
        return u"<null>"_qs;
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(stmt, col), 'g', QLocale::FloatingPointShortest);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    }
}

// Int and LongLong bind as 64-bit integers and Double as a double. Every other type binds as UTF-8
// text, which SQLite copies.
void bind(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull())
        sqlite3_bind_null(stmt, index);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(stmt, index, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(stmt, index, v.toDouble());
    else {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

SqliteFixture::SqliteFixture()
{
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open an in-memory database");
    // SqlFunctions is installed first, and the fakes are then added on the same connection.
    SqlFunctions::install(m_db);
    registerServerFakes();
}

SqliteFixture::~SqliteFixture()
{
    sqlite3_close(m_db);
}

void SqliteFixture::registerServerFakes()
{
    // Each fake's name is its schema, package and function joined by double underscores, matching
    // what the SQLite translation calls. argc fixes the arity, so a call with another argument
    // count fails to prepare.
    struct Fake {
        const char* name;
        int argc;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fake fakes[] = {
        {"KOBRI__PERMISSAO_EMPRESA", 1, permission},
        {"KOBRI__PKG_KOBRI__GET_EMPRESA", 0, getCompany},
        {"KOBRI__PKG_KOBRI__SET_EMPRESA", 1, setCompany},
        {"KOBRI__SET_ROLE", 2, setRole},
        {"KOBRI__SET_NLS_PARAMETERS", 0, nothing},
        {"KOBRI__PKG_ERRO__MENSAGEM_ERRO", 1, describe},
        {"KOBRI_FRO__DESCRICAO_EQUIPAMENTO", 1, describe},
        {"KOBRI_NFE__DESCRICAO_SITUACAO", 2, describe},
        {"KOBRI_VEN__VALOR_PEDIDO", 1, orderValue},
        {"KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, nothing},
        {"KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, nothing},
    };
    for (const Fake& f : fakes)
        sqlite3_create_function_v2(m_db, f.name, f.argc, SQLITE_UTF8, this, f.fn, nullptr, nullptr, nullptr);
}

// Runs SQLite text as given, possibly several statements. Errors become std::runtime_error, not
// DbError.
void SqliteFixture::exec(const QString& sqliteSql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw std::runtime_error(message.toStdString());
    }
}

Rows SqliteFixture::run(const QString& oracleSql, const std::vector<QVariant>& params)
{
    Rows rows;
    for (const QString& statement : translateForSqlite(oracleSql)) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, statement.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_qs + statement);
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            // The name "?3" becomes "3" after mid(1), then index 2, so params[2] is bound. at()
            // throws if too few parameters were passed.
            const int index = QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i)).mid(1).toInt() - 1;
            bind(stmt, i, params.at(size_t(index)));
        }
        // Reset for each statement, so only the last statement's columns and rows are returned.
        rows = {};
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            rows.columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << cellText(stmt, c);
            rows.values.push_back(row);
        }
        sqlite3_finalize(stmt);
        // The loop stops on the first code other than SQLITE_ROW, and anything but SQLITE_DONE
        // there is a step error.
        if (rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    return rows;
}

// Only prepares, so nothing runs. Returns the first failing statement with SQLite's message, or an
// empty string when every statement prepares.
QString SqliteFixture::prepareError(const QString& oracleSql)
{
    for (const QString& statement : translateForSqlite(oracleSql)) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, statement.toUtf8().constData(), -1, &stmt, nullptr);
        // Finalizing a null statement, left by a failed prepare, does nothing.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_qs + statement;
    }
    return {};
}

} // namespace kobri::db::dialect::test
