/*
 * Exercises Query against a fixture table of three people, which the statements name as
 * kobri.pessoa. The tests cover typed reads and their null rules, parameter binding by
 * case-insensitive name, closing on statement change, navigation, callbacks and DataSource
 * signals, client-side edits, row counts from execSql, Oracle-worded server errors, and closing
 * through the database. Each test builds its own Query on a fresh fixture, because SetUp recreates
 * the rows.
 */
#include "FixtureDatabase.h"
#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using kobri::db::DbError;
using kobri::db::Query;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 1 has every value, with a midnight date. Row 2 has null balance and date, so the
        // test can read nulls. Row 3 has a negative balance and a time of day, which changes how
        // the date is shown.
        fixture.exec(QStringLiteral(
            "CREATE TABLE KOBRI__PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR2(40), SALDO NUMBER, "
            "NASCIMENTO DATE);"
            "INSERT INTO KOBRI__PESSOA VALUES (1, 'Ana', 10.5, '1990-01-31 00:00:00');"
            "INSERT INTO KOBRI__PESSOA VALUES (2, 'João', NULL, NULL);"
            "INSERT INTO KOBRI__PESSOA VALUES (3, 'Zé', -3, '2024-03-05 14:30:00');"));
    }
    FixtureDatabase fixture;
};

} // namespace

TEST_F(QueryTest, FetchesWholeResultWithTypedReadsAndNullRules)
{
    Query q;
    // setSql takes the statement as separate lines. The reads below use NOME, saldo and Nascimento
    // to show that field lookup ignores case.
    q.setSql({QStringLiteral("select id, nome, saldo, nascimento"), QStringLiteral("  from kobri.pessoa"),
              QStringLiteral(" order by id")});
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("saldo")).asFloat(), 10.5);
    // A midnight value shows as a date only, while row 3's 14:30 shows with its time.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nascimento")).asString(), QStringLiteral("31/01/1990"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asDateTime(),
                     kobri::db::toOleDate(QDate(1990, 1, 31)));
    q.next();
    // A null reads as 0 through asFloat and asDateTime and as an empty string through asString.
    // None of these reads throws.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("SALDO")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asFloat(), 0.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asString(), QString());
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asDateTime(), 0.0);
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asString(), QStringLiteral("05/03/2024 14:30:00"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asInteger(), -3);
    // An unknown field name throws DbError instead of returning an empty field.
    EXPECT_THROW(q.fieldByName(QStringLiteral("NADA")), DbError);
}

TEST_F(QueryTest, RepeatedParameterSharesOneValueAndNamesIgnoreCase)
{
    Query q;
    q.setSqlText(QStringLiteral("select nome from kobri.pessoa where id = :ID or id = :id + 1 order by id"));
    // :ID and :id collapse to one parameter, listed under its first spelling. Setting "Id" to 1
    // therefore binds both, so the query matches id 1 or id 2, giving 2 rows with João last.
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("ID")});
    q.setFloat(QStringLiteral("Id"), 1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("João"));
}

TEST_F(QueryTest, ParameterTypesBindAsTheServerExpects)
{
    Query q;
    // Only Zé is born on or after 2000 and starts with Z, so the count is 1. Ana, born in 1990,
    // fails the date test.
    q.setSqlText(QStringLiteral("select count(*) n from kobri.pessoa where nascimento >= :d and nome like :t"));
    q.setDateTime(QStringLiteral("d"), kobri::db::toOleDate(QDate(2000, 1, 1)));
    q.setText(QStringLiteral("t"), QStringLiteral("Z%"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
}

TEST_F(QueryTest, MissingOrUnknownParameterIsAnError)
{
    Query q;
    q.setSqlText(QStringLiteral("select * from kobri.pessoa where id = :id"));
    // Opening with a parameter left unset throws. Setting a name the statement does not contain
    // also throws.
    EXPECT_THROW(q.open(), DbError);
    EXPECT_THROW(q.setFloat(QStringLiteral("other"), 1), DbError);
}

TEST_F(QueryTest, ChangingTheStatementClosesAndKeepsValuesOfRemainingNames)
{
    Query q;
    q.setSqlText(QStringLiteral("select * from kobri.pessoa where id = :id"));
    q.setInteger(QStringLiteral("id"), 3);
    q.open();
    QSignalSpy closed(&q, &Query::closed);
    // Adding a line changes the statement, which closes the open query and emits closed exactly
    // once. The value 3 for id survives because :id is still in the statement.
    q.addLine(QStringLiteral("and 1 = 1"));
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(closed.count(), 1);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Zé"));
}

TEST_F(QueryTest, NavigationBookmarksAndLocate)
{
    Query q;
    q.setSqlText(QStringLiteral("select id, nome from kobri.pessoa order by id"));
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    q.next();
    // The bookmark is taken on the second row (ID 2). After the third next the query is at eof,
    // with recNo still on the last row, index 2.
    const Query::Bookmark b = q.bookmark();
    q.next();
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 2);
    q.gotoBookmark(b);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // With the third argument true, "ZÉ" matches "Zé" regardless of case and moves to index 2.
    // Without it, the case-sensitive match fails.
    EXPECT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("ZÉ"), true));
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.locate(QStringLiteral("nome"), QStringLiteral("ZÉ")));
}

TEST_F(QueryTest, CallbacksAndDataSourceNotifications)
{
    Query q;
    kobri::db::DataSource ds(&q);
    QSignalSpy opened(&ds, &kobri::db::DataSource::opened);
    QSignalSpy rows(&ds, &kobri::db::DataSource::currentRowChanged);
    QStringList order;
    q.beforeOpen = [&](Query&) { order << QStringLiteral("before"); };
    q.afterOpen = [&](Query& self) { order << QStringLiteral("after:%1").arg(self.recordCount()); };
    q.setSqlText(QStringLiteral("select id from kobri.pessoa"));
    q.open();
    q.next();
    // beforeOpen runs before the fetch. afterOpen runs after it and already sees all 3 rows.
    EXPECT_EQ(order, (QStringList{QStringLiteral("before"), QStringLiteral("after:3")}));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_GE(rows.count(), 2);
}

TEST_F(QueryTest, CachedEditsStayInTheClient)
{
    Query q;
    q.setSqlText(QStringLiteral("select id, nome from kobri.pessoa order by id"));
    q.open();
    // The edit changes only this query's cached row. A second query reads the server and still
    // gets Ana.
    q.setFieldValue(QStringLiteral("NOME"), QStringLiteral("Alterado"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Alterado"));
    Query check;
    check.setSqlText(QStringLiteral("select nome from kobri.pessoa where id = 1"));
    check.open();
    EXPECT_EQ(check.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
}

TEST_F(QueryTest, ExecReportsRowsAffectedAndServerErrorsAreOracleWorded)
{
    Query q;
    q.setSqlText(QStringLiteral("delete kobri.pessoa where id > :id"));
    q.setInteger(QStringLiteral("id"), 1);
    // Ids 2 and 3 are greater than 1, so 2 rows are deleted.
    EXPECT_EQ(q.execSql(), 2);
    q.setSqlText(QStringLiteral("select * from kobri.nao_existe"));
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-00942: table or view does not exist"));
    }
}

TEST_F(QueryTest, AnUnknownQuotedColumnIsAnErrorNotAText)
{
    Query q;
    // A double-quoted name that matches no column must fail with ORA-00904 instead of being read
    // as a string literal.
    q.setSqlText(QStringLiteral("select * from kobri.pessoa order by \"NAO_EXISTE\""));
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00904"))) << e.message().toStdString();
    }
}

TEST_F(QueryTest, DatabaseNameIsMatchedWithoutCaseAndCloseDatasetsClosesQueries)
{
    Query q;
    // "data_base" is matched to the fixture's database without regard to case. closeDatasets on
    // that database then closes this query.
    q.setDatabaseName(QStringLiteral("data_base"));
    q.setSqlText(QStringLiteral("select id from kobri.pessoa"));
    q.open();
    fixture.database().closeDatasets();
    EXPECT_FALSE(q.isActive());
}
