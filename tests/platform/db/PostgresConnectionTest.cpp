// The library's Oracle statements on the PostgreSQL server of scripts/pg, through the database layer as the library
// runs them: written for the server by the dialect adapter, run through libpq, read back into a result set.
#include "TestServer.h"
#include "db/Connection.h"
#include "db/DateTime.h"
#include "db/DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace kobri::db::test {
namespace {

// rows() writes this for a NULL cell, so expected rows can hold it beside real text.
const QString null = QStringLiteral("<null>");

// Dropped and rebuilt at the start of each suite run. The rows are chosen for edges: empresa 2 has
// no city and no pedido, pedido 12 has no client, no date and a value of 0.5, and the names carry
// accents.
const char* const fixtureSql = R"sql(
    DROP SCHEMA IF EXISTS kobri_fis, kobri_ven, kobri_fin CASCADE;
    CREATE SCHEMA kobri_fis; CREATE SCHEMA kobri_ven; CREATE SCHEMA kobri_fin;
    CREATE TABLE kobri_fis.empresa (codigo_empresa numeric PRIMARY KEY, razao_social varchar(60), cidade varchar(60));
    INSERT INTO kobri_fis.empresa VALUES (1, 'Alfa Ltda', 'Chapecó'), (2, 'Beta SA', NULL), (150, 'Gama', 'Xanxerê');
    CREATE TABLE kobri_ven.pedido (sequencial_pedido numeric, codigo_empresa numeric, codigo_cliente numeric,
                                   situacao varchar(1), data_entrega timestamp(0), valor numeric);
    INSERT INTO kobri_ven.pedido VALUES (10, 1, 100, 'A', '2024-03-05 00:00:00', 26),
                                        (11, 1, 101, 'C', '2024-02-10 14:30:00', 4),
                                        (12, 150, NULL, 'A', NULL, 0.5);
    CREATE TABLE kobri_fin.cliente (codigo_cliente numeric, razao_social varchar(60), uf varchar(2));
    INSERT INTO kobri_fin.cliente VALUES (100, 'ação e companhia', 'SC'), (101, 'Ébano', 'PR');
)sql";

/// A connection to the test database of the cluster, with the dialect's functions and a fresh small fixture.
class PostgresConnectionTest : public ::testing::Test {
protected:
    // Runs once for the suite, and every test shares this data, so a test that changes it must
    // undo the change, as BlockIsAllOrNothing checks.
    static void SetUpTestSuite()
    {
        QSqlDatabase db = testserver::openTestDatabase(u"servidor"_qs);
        ASSERT_TRUE(QSqlQuery(db).exec(QString::fromUtf8(fixtureSql))) << db.lastError().text().toStdString();
    }

    // A fresh Connection per test over the Qt connection named servidor that the suite opened.
    void SetUp() override { connection = Connection::over(QSqlDatabase::database(u"servidor"_qs)); }

    /// Every cell of the result as text: nulls as "<null>", dates as ISO text.
    std::vector<QStringList> rows(const QString& oracleSql, const std::vector<ParamValue>& values = {})
    {
        // The Oracle text is parsed for parameters and run with values bound by position, the
        // first value to ?1.
        const ResultSet result = connection->run(parseParams(oracleSql), values);
        std::vector<QStringList> out;
        for (int r = 0; r < result.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < result.columnCount(); ++c) {
                // DateTime columns hold day counts, which are written as ISO text with the time; a
                // null is tested first, so it is never formatted.
                const bool date = result.columns()[size_t(c)].type == FieldType::DateTime;
                row << (result.isNull(r, c) ? null : date ? oleToIso(result.number(r, c)) : result.text(r, c));
            }
            out.push_back(row);
        }
        return out;
    }

    std::unique_ptr<Connection> connection;
};

ParamValue date(const char* iso)
{
    double ole = 0;
    // The text must be one isoToOle reads; its result is not checked, so ole would otherwise stay
    // 0.
    isoToOle(QString::fromLatin1(iso), ole);
    return {ParamType::DateTime, ole};
}

// One statement: its name for failure messages, the Oracle text, the values for ?1, ?2 and so on,
// and the rows expected as rows() writes them.
struct Case {
    const char* name;
    const char* sql;
    std::vector<ParamValue> values;
    std::vector<QStringList> rows;
};

// Expected rows follow Oracle's rules, traced on the fixture. Decode matches a null city, giving
// 'sem cidade' for empresa 2, and NULL sorts last ascending. 26 / 4 is 6.5, 7 / 2 is 3.5, and 5
// March 00:00 less 1 March 12:00 is 3.5 days. Mask '09' leaves a sign column, so 1 is ' 01' and
// 150 or 225 is '###'. 'Month' pads Março to nine letters, the width of Fevereiro, and 0.5 reads
// as '.5'. Empresa codes {1, 2, 150} minus pedido codes {1, 150} leave 2.
const Case cases[] = {
    {"OuterJoinKeepsUnmatchedRows",
     "select e.codigo_empresa, p.sequencial_pedido from kobri_fis.empresa e, kobri_ven.pedido p "
     "where p.codigo_empresa(+) = e.codigo_empresa order by 1, 2",
     {},
     {{"1", "10"}, {"1", "11"}, {"2", null}, {"150", "12"}}},
    {"OuterJoinChainWrittenBeforeItsDrivingTable",
     "select e.codigo_empresa, c.razao_social from kobri_fin.cliente c, kobri_ven.pedido p, kobri_fis.empresa e "
     "where c.codigo_cliente(+) = p.codigo_cliente and p.codigo_empresa(+) = e.codigo_empresa order by 1, 2",
     {},
     {{"1", "ação e companhia"}, {"1", "Ébano"}, {"2", null}, {"150", null}}},
    {"DecodeMatchesNull",
     "select codigo_empresa, decode(cidade, null, 'sem cidade', 'Chapecó', 'SC', 'outra') "
     "from kobri_fis.empresa order by 1",
     {},
     {{"1", "SC"}, {"2", "sem cidade"}, {"150", "outra"}}},
    {"NullsLastAscendingFirstDescending",
     "select cidade, razao_social from kobri_fis.empresa order by cidade, razao_social desc",
     {},
     {{"Chapecó", "Alfa Ltda"}, {"Xanxerê", "Gama"}, {null, "Beta SA"}}},
    {"ConcatenationTreatsNullAsEmptyAndEmptyAsNull",
     "select razao_social || ' - ' || cidade, cidade || null from kobri_fis.empresa order by codigo_empresa",
     {},
     {{"Alfa Ltda - Chapecó", "Chapecó"}, {"Beta SA - ", null}, {"Gama - Xanxerê", "Xanxerê"}}},
    {"DivisionIsExact",
     "select valor / 4, 7 / 2 from kobri_ven.pedido where sequencial_pedido = 10",
     {},
     {{"6.5", "3.5"}}},
    {"DateArithmeticInDays",
     "select data_entrega + 1, data_entrega - to_date('01/03/2024 12:00', 'DD/MM/YYYY HH24:MI') "
     "from kobri_ven.pedido where sequencial_pedido = 10",
     {},
     {{"2024-03-06 00:00:00", "3.5"}}},
    {"DayOfADateBetweenDateParameters",
     "select sequencial_pedido from kobri_ven.pedido where trunc(data_entrega) between ?1 and ?2",
     {date("2024-02-10 00:00:00"), date("2024-02-10 00:00:00")},
     {{"11"}}},
    {"NumbersAndDatesWithMasks",
     "select to_char(codigo_empresa, '09'), to_char(p.data_entrega, 'DD/MM/YYYY HH24:MI') "
     "from kobri_ven.pedido p where sequencial_pedido = 11",
     {},
     {{" 01", "10/02/2024 14:30"}}},
    {"NamesFollowTheCaseAndWidthOfTheMask",
     "select to_char(data_entrega, 'Mon/YYYY'), to_char(data_entrega, 'DY DD'), to_char(data_entrega, 'Month') || '|', "
     "to_char(data_entrega, 'day') || '|' from kobri_ven.pedido where sequencial_pedido = 10",
     {},
     {{"Mar/2024", "TER 05", "Março    |", "terça-feira  |"}}},
    {"NumberTooWideForItsMaskIsAllHashes",
     "select to_char(codigo_empresa, '09'), to_char(codigo_empresa * 1.5, '09'), to_char(7, '09') "
     "from kobri_fis.empresa where codigo_empresa = 150",
     {},
     {{"###", "###", " 07"}}},
    {"MonthAndDayNamesInPortuguese",
     "select initcap(to_char(p.data_entrega, 'mon/yyyy')), to_char(p.data_entrega, 'DY, DD \"de\" Month'), "
     "to_char(p.data_entrega, 'FMDay') || '.' from kobri_ven.pedido p where sequencial_pedido = 11",
     {},
     {{"Fev/2024", "SÁB, 10 de Fevereiro", "Sábado."}}},
    {"EmptyTextParameterIsNull", "select nvl(?1, 'vazio') from dual", {{ParamType::Text, QString()}}, {{"vazio"}}},
    {"NumberParametersMatchNumbers",
     "select razao_social from kobri_fis.empresa where codigo_empresa = ?1 or codigo_empresa = ?2 order by 1",
     {{ParamType::Integer, 150}, {ParamType::Float, 2.0}},
     {{"Beta SA"}, {"Gama"}}},
    {"LikeReadsANumberAsItsOracleText",
     "select sequencial_pedido from kobri_ven.pedido where valor like ?1 or sequencial_pedido like '1_' and "
     "sequencial_pedido not like '%1' order by 1",
     {{ParamType::Text, QStringLiteral(".5")}},
     {{"10"}, {"12"}}},
    {"UpperAndLowerReadANumberAsItsOracleText",
     "select upper(valor), lower(sequencial_pedido) from kobri_ven.pedido where sequencial_pedido = 12",
     {},
     {{".5", "12"}}},
    {"RownumAtMost", "select codigo_empresa from kobri_fis.empresa where rownum <= 2 order by 1", {}, {{"1"}, {"2"}}},
    {"MinusBecomesExcept",
     "select codigo_empresa from kobri_fis.empresa minus select codigo_empresa from kobri_ven.pedido",
     {},
     {{"2"}}},
};

// Each case has its own try, so a DbError is reported under the case's name and the remaining
// cases still run.
TEST_F(PostgresConnectionTest, StatementsGiveOraclesRows)
{
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql), c.values), c.rows) << c.name;
        } catch (const DbError& e) {
            ADD_FAILURE() << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST_F(PostgresConnectionTest, ResultColumnsHaveOraclesUpperCaseNames)
{
    // Unquoted names come back upper case and without their table prefix, while the quoted alias
    // keeps its case.
    const ResultSet result = connection->run(
        parseParams(u"select e.codigo_empresa, razao_social, cidade as \"Cidade\" from kobri_fis.empresa e"_qs), {});
    QStringList names;
    for (const ColumnInfo& column : result.columns())
        names << column.name;
    EXPECT_EQ(names, QStringList({u"CODIGO_EMPRESA"_qs, u"RAZAO_SOCIAL"_qs, u"Cidade"_qs}));
}

TEST_F(PostgresConnectionTest, BlockIsAllOrNothing)
{
    // The UPDATE succeeds, then the INSERT repeats primary key 2. The server's error must reach
    // the caller in Oracle's ORA-00001 wording, and the UPDATE must be undone.
    const QString block = u"BEGIN UPDATE kobri_fis.empresa SET razao_social = 'Trocada' WHERE codigo_empresa = 1; "
                          "INSERT INTO kobri_fis.empresa (codigo_empresa) VALUES (2); END;"_qs;
    try {
        connection->run(parseParams(block), {});
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(u"ORA-00001"_qs)) << e.message().toStdString();
    }
    EXPECT_EQ(rows(u"select razao_social from kobri_fis.empresa where codigo_empresa = 1"_qs),
              std::vector<QStringList>({{u"Alfa Ltda"_qs}}));
}

// "trunc(column) between :a and :b" is sent as a range on the stored column; it must keep the meaning of the plain
// comparisons on every edge: instants around midnight, bounds with a time of day, leap days, year ends, reversed and
// null bounds, bounds given as text, and numbers, which have no days.
TEST_F(PostgresConnectionTest, DayRangeSelectsTheSameRowsAsThePlainComparisons)
{
    // Rows sit on both sides of midnight around 5 March, on the leap day and at the year end, plus
    // one row that is all NULL. The result of this exec is not checked.
    QSqlQuery(QSqlDatabase::database(u"servidor"_qs))
        .exec(u"CREATE TABLE kobri_ven.romaneio (id numeric, data timestamp(0), peso numeric);"
              "CREATE INDEX romaneio_data ON kobri_ven.romaneio (data);"
              "INSERT INTO kobri_ven.romaneio VALUES (1, '2024-03-04 23:59:59', -1.5), (2, '2024-03-05 00:00:00', -1), "
              "(3, '2024-03-05 12:00:00', -0.5), (4, '2024-03-05 23:59:59', 0), (5, '2024-03-06 00:00:00', 0.5), "
              "(6, '2024-03-06 00:00:01', 1), (7, '2024-02-29 10:00:00', 1.5), (8, '2023-12-31 23:59:59', 5.99), "
              "(9, '2024-01-01 00:00:00', 6), (10, NULL, NULL), (11, '2024-02-28 23:59:59', -6.01)"_qs);
    // A DateTime-typed NULL bound, on which both forms must still agree.
    const ParamValue none{ParamType::DateTime, QVariant()};
    const auto text = [](const char* value) { return ParamValue{ParamType::Text, QString::fromLatin1(value)}; };
    const auto number = [](double value) { return ParamValue{ParamType::Float, value}; };
    const std::vector<std::pair<ParamValue, ParamValue>> dateBounds = {
        {date("2024-03-05 00:00:00"), date("2024-03-05 00:00:00")},
        {date("2024-03-05 00:00:01"), date("2024-03-06 00:00:00")},
        {date("2024-03-04 23:59:59"), date("2024-03-05 23:59:59")},
        {date("2023-12-31 12:00:00"), date("2024-01-01 00:00:00")},
        {date("2024-02-28 00:00:01"), date("2024-03-01 00:00:00")},
        {date("2024-02-29 00:00:00"), date("2024-02-29 23:59:59")},
        {date("2024-03-06 00:00:00"), date("2024-03-05 00:00:00")},
        {none, date("2024-03-06 00:00:00")},
        {date("2024-03-05 00:00:00"), none},
        {text("2024-03-05"), text("2024-03-05 08:00:00")},
    };
    // Numbers truncate toward zero. For bounds -1 and 0, the pesos -1.5, -1, -0.5, 0 and 0.5
    // truncate to -1 or 0, so ids 1 to 5 are selected, while id 6, at 1, is not.
    const std::vector<std::pair<ParamValue, ParamValue>> numberBounds = {
        {number(-1), number(0)}, {number(0), number(0)}, {number(-0.5), number(0.5)}, {number(0.5), number(5.5)},
        {number(-6), number(-1)}, {number(1), number(-1)},
    };
    // Each pair runs in both forms on the same column and must select the same ids; a failure
    // names the column and both bounds.
    const auto compare = [&](const QString& column, const auto& bounds) {
        for (const auto& [from, to] : bounds) {
            const std::vector<ParamValue> values = {from, to};
            const QString where = u"select id from kobri_ven.romaneio r where "_qs;
            // %1 becomes the column name, and in the plain form both occurrences take the same
            // argument.
            const auto range = rows(where + u"trunc(r.%1) between ?1 and ?2 order by id"_qs.arg(column), values);
            const auto plain =
                rows(where + u"trunc(r.%1) >= ?1 and trunc(r.%1) <= ?2 order by id"_qs.arg(column), values);
            EXPECT_EQ(range, plain) << column.toStdString() << ' ' << from.value.toString().toStdString() << " .. "
                                    << to.value.toString().toStdString();
        }
    };
    // A DbError from any statement is reported with the server's message instead of ending the
    // test.
    try {
        compare(u"data"_qs, dateBounds);
        compare(u"peso"_qs, numberBounds);
        // Comparing the two forms would pass if both erred alike, so one range is also held to
        // fixed ids.
        EXPECT_EQ(rows(u"select id from kobri_ven.romaneio where trunc(data) between ?1 and ?2 order by id"_qs,
                       {date("2024-03-04 12:00:00"), date("2024-03-05 08:00:00")}),
                  (std::vector<QStringList>{{u"2"_qs}, {u"3"_qs}, {u"4"_qs}}))
            << "a bound with a time of day: the 4th's midnight lies before it, the 5th's within";
    } catch (const DbError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

} // namespace
} // namespace kobri::db::test
