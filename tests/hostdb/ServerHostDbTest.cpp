// The host database on the PostgreSQL server of scripts/pg (scripts/pg start) holds what the embedded file holds:
// the same tables and views with the same columns, the same indexes and the same reference rows, with Oracle's rules
// for texts and each connection's own rows.
#include "HostDatabase.h"
#include "HostDbFixture.h"
#include "TestServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Name under which QSqlDatabase keeps the suite's server connection, opened once in SetUpTestSuite
// and fetched by server().
const QString serverConnection = QStringLiteral("hostdb-servidor");

/// Every row of a statement, its cells joined by '|' (null as "<null>").
QStringList rowsOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // A failing statement is reported with its text and error but still returns whatever rows it
    // produced, usually none, so the test goes on to its comparison.
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

/// The rows in sorted order, one a line, as a failed comparison shows them.
std::string sorted(QStringList rows)
{
    // The rows are sorted because neither side promises a row order, so the comparison is of sets
    // of rows.
    rows.sort();
    return rows.join(u'\n').toStdString();
}

std::string lines(const QStringList& rows)
{
    // Joins the rows as given, for comparisons whose order the statements already fix.
    return rows.join(u'\n').toStdString();
}

/// The server's name of an embedded object: KOBRI_VEN__ROMANEIO is kobri_ven.romaneio.
QString serverName(const QString& flat)
{
    return flat.toLower().replace(QStringLiteral("__"), QStringLiteral("."));
}

/// The embedded type a server column stands for.
QString embeddedType(QString serverType)
{
    // For example, "character varying(30)" becomes "VARCHAR2(30)" and "numeric(12,2)" becomes
    // "NUMBER(12,2)". Types not listed pass through unchanged and must then equal the embedded
    // type as written.
    return serverType.replace(QStringLiteral("character varying"), QStringLiteral("VARCHAR2"))
        .replace(QStringLiteral("timestamp(0) without time zone"), QStringLiteral("DATE"))
        .replace(QStringLiteral("numeric"), QStringLiteral("NUMBER"))
        .replace(QStringLiteral("bigint"), QStringLiteral("INTEGER"));
}

/// The embedded file and the server's database, both made new by the suite.
class ServerHostDbTest : public HostDbFixture {
protected:
    // Runs once for the suite: it opens the server database under serverConnection and builds the
    // host schema on it, so every test compares against a freshly made schema.
    static void SetUpTestSuite()
    {
        QSqlDatabase server = testserver::openTestDatabase(serverConnection);
        kobri::hostdb::createSchema(server);
    }

    static QSqlDatabase server() { return QSqlDatabase::database(serverConnection); }

    /// The host's tables and views of the embedded file, each connection's own tables among them.
    QStringList embeddedObjects()
    {
        QSqlDatabase db = connect();
        // The LIKE with an escaped "__" keeps only host objects, whose names hold two underscores;
        // the temp tables are added without that filter.
        return rowsOf(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                         "AND name LIKE '%\\_\\_%' ESCAPE '\\' "
                                         "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table'"));
    }
};

TEST_F(ServerHostDbTest, EveryTableAndViewHasTheEmbeddedColumnsAndTypes)
{
    QSqlDatabase embedded = connect();
    const QStringList objects = embeddedObjects();
    // Requiring more than 30 objects makes an empty or partial list fail instead of passing with
    // nothing compared.
    ASSERT_GT(objects.size(), 30);
    for (const QString& object : objects) {
        const QStringList expected =
            rowsOf(embedded, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {object});
        QStringList actual;
        // to_regclass gives null for an object the server lacks, which leaves no columns, so that
        // object fails with its expected columns shown.
        for (const QString& column :
             rowsOf(server(),
                    QStringLiteral("SELECT upper(attname), format_type(atttypid, atttypmod) FROM pg_attribute "
                                   "WHERE attrelid = to_regclass(?) AND attnum > 0 AND NOT attisdropped "
                                   "ORDER BY attnum"),
                    {serverName(object)}))
            actual << embeddedType(column);
        EXPECT_EQ(lines(actual), lines(expected)) << object.toStdString();
    }
}

TEST_F(ServerHostDbTest, SameIndexesOnTheSameColumns)
{
    QSqlDatabase embedded = connect();
    // Lists the embedded indexes of both the main and temp schemas, each as its table and its
    // column names in index order. The LIKE keeps indexes made by CREATE INDEX and leaves out the
    // automatic ones, whose sql is null.
    const std::string expected = sorted(
        rowsOf(embedded,
               QStringLiteral("SELECT m.tbl_name, group_concat(i.name, ' ') FROM (SELECT name, tbl_name, sql, 'main' "
                              "AS db FROM sqlite_master UNION ALL SELECT name, tbl_name, sql, 'temp' FROM "
                              "sqlite_temp_master) m, pragma_index_info(m.name, m.db) i WHERE m.sql LIKE "
                              "'CREATE INDEX%' GROUP BY m.name")));
    // On the server a connection's own table holds every session's rows, under hostdb, led by the session.
    const std::string actual = sorted(rowsOf(
        server(), QStringLiteral("SELECT upper(CASE WHEN n.nspname = 'hostdb' THEN t.relname ELSE n.nspname || '__' || "
                                 "t.relname END), upper(string_agg(a.attname, ' ' ORDER BY k.ord)) FROM pg_index x "
                                 "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                                 "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY k(attnum, ord) "
                                 "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                                 "WHERE NOT x.indisprimary AND n.nspname LIKE ANY (ARRAY['kobri%', 'hostdb']) "
                                 "AND a.attname <> 'sessao' GROUP BY n.nspname, t.relname, x.indexrelid")));
    // More than 10 line breaks means at least 12 indexes, so a query that finds almost nothing
    // cannot pass.
    EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 10);
    EXPECT_EQ(actual, expected);
}

TEST_F(ServerHostDbTest, SameReferenceRows)
{
    QSqlDatabase embedded = connect();
    for (const QString& object : embeddedObjects()) {
        const QString select = QStringLiteral("SELECT * FROM %1");
        // Every row of every host object is compared, sorted on both sides; objects without
        // reference rows compare empty with empty.
        EXPECT_EQ(sorted(rowsOf(server(), select.arg(serverName(object)))),
                  sorted(rowsOf(embedded, select.arg(object))))
            << object.toStdString();
    }
}

TEST_F(ServerHostDbTest, AnEmptyTextIsNullAndUserNamesIgnoreLetterCase)
{
    QSqlDatabase db = server();
    // Runs inside a transaction that is rolled back at the end, so the rows added here leave the
    // shared schema as it was.
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO kobri.erro_mensagem (codigo, mensagem) VALUES ('ORA-99999', '')")));
    // The empty message was stored as null, and the code 'ORA-99999' is found by 'ora-99999'.
    EXPECT_EQ(lines(rowsOf(db, QStringLiteral("SELECT mensagem FROM kobri.erro_mensagem WHERE codigo = 'ora-99999'"))),
              "<null>");
    EXPECT_TRUE(
        q.exec(QStringLiteral("INSERT INTO kobri.usuario_empresa (usuario, codigo_empresa) VALUES ('Ana', 1)")));
    EXPECT_EQ(lines(rowsOf(db, QStringLiteral("SELECT count(*) FROM kobri.usuario_empresa WHERE usuario = 'ANA'"))),
              "1");
    // 'ana' clashes with the 'Ana' already inserted, because the key compares user names without
    // letter case.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO kobri.usuario_empresa (usuario, codigo_empresa) "
                                       "VALUES ('ana', 1)")))
        << "the same user in other letters is the same key";
    db.rollback();
}

TEST_F(ServerHostDbTest, EachConnectionSeesAndClearsOnlyItsOwnSessionRows)
{
    // Two more server connections, separate from the suite's shared one.
    QSqlDatabase first = testserver::openTestDatabase(QStringLiteral("primeira"));
    QSqlDatabase second = testserver::openTestDatabase(QStringLiteral("segunda"));
    const QString insert = QStringLiteral("INSERT INTO kobri_fis.inconsistencia_pendente (usuario, chave) VALUES "
                                          "('KOBRI', '%1')");
    const QString keys = QStringLiteral("SELECT chave FROM kobri_fis.inconsistencia_pendente");
    // Each connection inserts one row named after itself and then reads back only its own.
    QSqlQuery(first).exec(insert.arg(QStringLiteral("primeira")));
    QSqlQuery(second).exec(insert.arg(QStringLiteral("segunda")));
    EXPECT_EQ(lines(rowsOf(first, keys)), "primeira");
    EXPECT_EQ(lines(rowsOf(second, keys)), "segunda");
    // second deletes every row it can see, and first's row must stay.
    EXPECT_TRUE(QSqlQuery(second).exec(QStringLiteral("DELETE FROM kobri_fis.inconsistencia_pendente")));
    EXPECT_EQ(lines(rowsOf(first, keys)), "primeira");
    EXPECT_TRUE(rowsOf(second, keys).isEmpty());
    first.close();
    second.close();
    // After both close, a new connection must find neither row.
    QSqlDatabase third = testserver::openTestDatabase(QStringLiteral("terceira"));
    EXPECT_TRUE(rowsOf(third, keys).isEmpty()) << "a new connection sees no rows of closed ones";
    third.close();
}

} // namespace
