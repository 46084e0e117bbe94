/*
 * Runs Query against a fixture database. The SQL names tables as kobri.pessoa, fields are looked
 * up by name without regard to case, parameters are written as :name, and open fetches the whole
 * result into the client. Each test builds its own Query, sets its text, binds parameters, opens
 * or executes it, and then reads, navigates or edits the fetched rows. Failures come back as
 * DbError with Oracle-worded messages.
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

// gtest builds a new fixture object for each test, so SetUp's CREATE TABLE runs every time and no
// test sees another's edits or deletes.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ids 1 to 3. Row 1 has a date at midnight, row 2 is null in both SALDO and NASCIMENTO,
        // and row 3 has a negative whole SALDO and a date with a time of day. The tests below
        // depend on these exact values.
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
    // setSql takes several lines that form one statement. The fixture created KOBRI__PESSOA, so
    // reading rows here shows that kobri.pessoa maps to that table.
    q.setSql({QStringLiteral("select id, nome, saldo, nascimento"), QStringLiteral("  from kobri.pessoa"),
              QStringLiteral(" order by id")});
    q.open();
    // The result is fetched whole, so the count is known at once and the cursor starts on id 1.
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("saldo")).asFloat(), 10.5);
    // A date at midnight reads as dd/mm/yyyy with no time. Row 3 (14:30) shows that a time of day
    // is appended.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nascimento")).asString(), QStringLiteral("31/01/1990"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asDateTime(),
                     kobri::db::toOleDate(QDate(1990, 1, 31)));
    q.next();
    // Null rule: a null cell reports isNull and reads as 0 for numbers and dates and as an empty
    // QString for text; none of these reads throws.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("SALDO")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asFloat(), 0.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asString(), QString());
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asDateTime(), 0.0);
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NASCIMENTO")).asString(), QStringLiteral("05/03/2024 14:30:00"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asInteger(), -3);
    // An unknown field name throws rather than giving an empty field.
    EXPECT_THROW(q.fieldByName(QStringLiteral("NADA")), DbError);
}

TEST_F(QueryTest, RepeatedParameterSharesOneValueAndNamesIgnoreCase)
{
    Query q;
    // :ID and :id are one parameter. paramNames lists it once, in the spelling written first.
    q.setSqlText(QStringLiteral("select nome from kobri.pessoa where id = :ID or id = :id + 1 order by id"));
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("ID")});
    // A third spelling binds both uses. The condition becomes id = 1 or id = 2, which gives two
    // rows.
    q.setFloat(QStringLiteral("Id"), 1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("João"));
}

TEST_F(QueryTest, ParameterTypesBindAsTheServerExpects)
{
    Query q;
    // Only rows 1 (1990) and 3 (2024) have dates, and only row 3 is on or after 2000-01-01. Its
    // NOME starts with Z, so the count is 1.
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
    // A parameter never given a value makes open throw; it is not bound as null. Naming a
    // parameter the statement lacks also throws.
    EXPECT_THROW(q.open(), DbError);
    EXPECT_THROW(q.setFloat(QStringLiteral("other"), 1), DbError);
}

TEST_F(QueryTest, ChangingTheStatementClosesAndKeepsValuesOfRemainingNames)
{
    Query q;
    q.setSqlText(QStringLiteral("select * from kobri.pessoa where id = :id"));
    q.setInteger(QStringLiteral("id"), 3);
    q.open();
    // The spy is made after open, so it counts only the close that the text change causes.
    QSignalSpy closed(&q, &Query::closed);
    // Changing the text of an open query closes it and emits closed once. :id is still in the new
    // text and keeps 3, so the reopened query finds Zé without binding again.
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
    // Right after open the first row is current with bof set; eof stays false while a row is
    // current.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    q.next();
    // The bookmark is taken on the second row, id 2.
    const Query::Bookmark b = q.bookmark();
    q.next();
    q.next();
    // recNo is zero-based. The next from the last row (index 2) only sets eof and does not move.
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 2);
    q.gotoBookmark(b);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // With true the search for ZÉ finds Zé at index 2; without it the same text finds nothing, so
    // the flag makes the match ignore case.
    EXPECT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("ZÉ"), true));
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.locate(QStringLiteral("nome"), QStringLiteral("ZÉ")));
}

TEST_F(QueryTest, CallbacksAndDataSourceNotifications)
{
    Query q;
    // The DataSource is attached to q and re-emits its opening and row moves as its own signals.
    kobri::db::DataSource ds(&q);
    QSignalSpy opened(&ds, &kobri::db::DataSource::opened);
    QSignalSpy rows(&ds, &kobri::db::DataSource::currentRowChanged);
    QStringList order;
    // afterOpen runs after the fetch, since it sees 3 rows, and next does not call it again.
    q.afterOpen = [&](Query& self) { order << QStringLiteral("after:%1").arg(self.recordCount()); };
    q.setSqlText(QStringLiteral("select id from kobri.pessoa"));
    q.open();
    q.next();
    EXPECT_EQ(order, (QStringList{QStringLiteral("after:3")}));
    EXPECT_EQ(opened.count(), 1);
    // Both the open and the next notify a row change; the exact count is left open.
    EXPECT_GE(rows.count(), 2);
}

TEST_F(QueryTest, CachedEditsStayInTheClient)
{
    Query q;
    q.setSqlText(QStringLiteral("select id, nome from kobri.pessoa order by id"));
    q.open();
    // The edit changes only the fetched copy. A second query reading the database still gets Ana.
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
    // Oracle's delete without from is accepted. Ids 2 and 3 are above 1, so two rows are reported.
    EXPECT_EQ(q.execSql(), 2);
    q.setSqlText(QStringLiteral("select * from kobri.nao_existe"));
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        // The engine's missing-table error comes back reworded as Oracle's ORA-00942.
        EXPECT_EQ(e.message(), QStringLiteral("ORA-00942: table or view does not exist"));
    }
}

TEST_F(QueryTest, AnUnknownQuotedColumnIsAnErrorNotAText)
{
    Query q;
    // SQLite takes a double-quoted name it cannot resolve as a text literal and would sort by a
    // constant. Here an ORA-00904 error is expected instead.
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
    // data_base matches the fixture's database name whatever its case. closeDatasets on that
    // database then closes the query opened through it.
    q.setDatabaseName(QStringLiteral("data_base"));
    q.setSqlText(QStringLiteral("select id from kobri.pessoa"));
    q.open();
    fixture.database().closeDatasets();
    EXPECT_FALSE(q.isActive());
}

// SQLite lets any cell hold any kind of value: a cell whose kind differs from its column's reads through the same
// calls, with the conversions of the column's type. The second row comes from a branch of a union, whose values keep
// their own kinds under the first branch's declared types.
TEST_F(QueryTest, CellsOfAnotherKindThanTheirColumnReadAsTheirOwnValue)
{
    // CALCULADO has no declared type. Row id 3 puts a float into the INTEGER column QTDE, a plain
    // number into the DATE column DIA, and a text into CALCULADO.
    fixture.exec(QStringLiteral("CREATE TABLE KOBRI__MISTURA (ID INTEGER, NOME VARCHAR2(10), QTDE INTEGER, VALOR NUMBER, "
                                "DIA DATE, CALCULADO);"
                                "INSERT INTO KOBRI__MISTURA VALUES (1, 'Ana', 7, 2, '2024-03-05 00:00:00', NULL);"
                                "INSERT INTO KOBRI__MISTURA VALUES (3, NULL, 2.5, 1.25, 45356.5, 'texto');"));
    Query q;
    // order by 1 yields id 1, the union's id 2, then id 3, so row indexes 0, 1, 2 follow those
    // ids. The union row gives NOME a number, QTDE a padded number text, and VALOR and DIA plain
    // texts.
    q.setSqlText(QStringLiteral("select id, nome, qtde, valor, dia, calculado from kobri.mistura "
                                "union all select 2, 12.5, ' 42 ', 'x', 'ontem', 3 from kobri.mistura where id = 1 "
                                "order by 1"));
    q.open();
    const auto field = [&q](int row, const char* name) { return q.fieldAt(row, q.fieldIndex(QLatin1String(name))); };
    using kobri::db::FieldType;
    EXPECT_EQ(field(0, "QTDE").type(), FieldType::Float) << "a float in an integer column makes it a float column";
    EXPECT_EQ(field(0, "CALCULADO").type(), FieldType::Float) << "an undeclared column takes its first value's type";
    EXPECT_EQ(field(0, "DIA").type(), FieldType::DateTime);
    // The stored 45356.5 is expected to equal march5 + 0.5, noon of that day. So a number in a
    // DATE column reads as the same day count toOleDate gives.
    const double march5 = kobri::db::toOleDate(QDate(2024, 3, 5));
    struct Case {
        int row;
        const char* field;
        QVariant value;
        double number;
    };
    // Each case gives the raw value expected and its asFloat. Texts that are no number read 0, '
    // 42 ' reads 42 despite its spaces, and a null reads 0.
    const Case cases[] = {
        {0, "NOME", QStringLiteral("Ana"), 0},         {1, "NOME", 12.5, 12.5},
        {0, "QTDE", 7.0, 7},                            {1, "QTDE", QStringLiteral(" 42 "), 42},
        {2, "QTDE", 2.5, 2.5},                          {1, "VALOR", QStringLiteral("x"), 0},
        {0, "DIA", march5, march5},                     {1, "DIA", QStringLiteral("ontem"), 0},
        {2, "DIA", march5 + 0.5, march5 + 0.5},         {0, "CALCULADO", QVariant(), 0},
        {1, "CALCULADO", 3.0, 3},                       {2, "CALCULADO", QStringLiteral("texto"), 0},
    };
    for (const Case& c : cases) {
        const kobri::db::Field f = field(c.row, c.field);
        EXPECT_EQ(f.value(), c.value) << c.row << " " << c.field;
        EXPECT_EQ(f.isNull(), c.value.isNull()) << c.row << " " << c.field;
        EXPECT_DOUBLE_EQ(f.asFloat(), c.number) << c.row << " " << c.field;
    }
    // A float with no fraction reads as text without ".0" (7.0 gives "7"), while 12.5 keeps its
    // digits.
    EXPECT_EQ(field(1, "NOME").asString(), QStringLiteral("12.5"));
    EXPECT_EQ(field(0, "QTDE").asString(), QStringLiteral("7"));
    EXPECT_EQ(field(2, "DIA").asString(), QStringLiteral("05/03/2024 12:00:00"));
    EXPECT_EQ(field(1, "QTDE").asInteger(), 42);
    // 2.5 gives 3, so asInteger rounds rather than truncates.
    EXPECT_EQ(field(2, "QTDE").asInteger(), 3);
}

TEST_F(QueryTest, EditsOverrideCellsOfAnyTypeAndReadBackThroughTheSameCalls)
{
    Query q;
    q.setSqlText(QStringLiteral("select id, nome, saldo, nascimento from kobri.pessoa order by id"));
    q.open();
    const int nome = q.fieldIndex(QStringLiteral("NOME"));
    const int saldo = q.fieldIndex(QStringLiteral("SALDO"));
    // setCell stores any kind in any column, such as a null into SALDO or an integer into the text
    // column NOME. cell then returns the QVariant exactly as set.
    q.setCell(0, nome, QStringLiteral("Beatriz"));
    q.setCell(1, saldo, 1.5);
    q.setCell(2, saldo, QVariant());
    q.setCell(2, nome, qlonglong(7));
    EXPECT_EQ(q.fieldAt(0, nome).asString(), QStringLiteral("Beatriz"));
    EXPECT_EQ(q.fieldAt(1, nome).asString(), QStringLiteral("João")) << "other cells keep their values";
    EXPECT_DOUBLE_EQ(q.fieldAt(1, saldo).asFloat(), 1.5);
    EXPECT_TRUE(q.fieldAt(2, saldo).isNull());
    EXPECT_EQ(q.cell(2, nome), QVariant(qlonglong(7)));
    EXPECT_EQ(q.fieldAt(2, nome).asInteger(), 7);
    // Closing discards the client-side edits.
    q.close();
    q.open();
    EXPECT_EQ(q.fieldAt(0, nome).asString(), QStringLiteral("Ana")) << "reopening reads the server's values again";
}
