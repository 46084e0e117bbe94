// Oracle text in, rows out: one case per construct of the dialect, on a small fixture.
#include "SqliteFixture.h"

#include <gtest/gtest.h>

namespace kobri::db::dialect::test
{
namespace
{

// One dialect case holds the Oracle SQL text, the values bound by position to ?1, ?2 and so on,
// and the expected rows. Each expected row is a QStringList of its column texts in select order.
struct Case {
    const char* name;
    const char* sql;
    std::vector<QVariant> params;
    std::vector<QStringList> rows;
};

// gtest prints a parameter through PrintTo when a case fails. Printing only the name keeps the
// struct's bytes out of the message.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Tables are named SCHEMA__TABLE so that the dotted names in the cases, such as kobri_fis.empresa,
// reach them. Order 10 gets 50 items priced i*9973 plus a two-digit cent part, 7i mod 100 padded
// by substr('0' || x, -2): i=1 gives 9973.07 and i=15 gives 149595.05. Their sum is 9973*1275 =
// 12715575 plus 23.25 of cents, which is the 12715598.25 the sum cases expect. Order 11's four
// items give quantity total 106.1 and products 0.02, 3.3, 115 and 59.7, summing to 178.02.
const char* const fixtureSql = R"(
    CREATE TABLE KOBRI_FIS__EMPRESA (CODIGO_EMPRESA INTEGER, RAZAO_SOCIAL TEXT, CIDADE TEXT);
    INSERT INTO KOBRI_FIS__EMPRESA VALUES (1, 'Alfa Ltda', 'Chapecó'), (2, 'Beta SA', NULL), (150, 'Gama', 'Xanxerê');
    CREATE TABLE KOBRI_VEN__PEDIDO (SEQUENCIAL_PEDIDO INTEGER, CODIGO_EMPRESA INTEGER, CODIGO_CLIENTE INTEGER,
                                    SITUACAO TEXT, DATA_ENTREGA TEXT, VALOR REAL);
    INSERT INTO KOBRI_VEN__PEDIDO VALUES (10, 1, 100, 'A', '2024-03-05 00:00:00', 26),
                                         (11, 1, 101, 'C', '2024-02-10 14:30:00', 4),
                                         (12, 150, NULL, 'A', NULL, 0.5);
    CREATE TABLE KOBRI_VEN__ITEM_PEDIDO (SEQUENCIAL_PEDIDO INTEGER, QUANTIDADE REAL, PRECO_UNITARIO REAL);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
    INSERT INTO KOBRI_VEN__ITEM_PEDIDO
    SELECT 10, 1, CAST((i * 9973) || '.' || substr('0' || (i * 7 % 100), -2) AS REAL) FROM n;
    INSERT INTO KOBRI_VEN__ITEM_PEDIDO VALUES (11, 3, 1.1), (11, 0.1, 0.2), (11, 100, 1.15), (11, 3, 19.9);
    CREATE TABLE KOBRI_FIN__CLIENTE (CODIGO_CLIENTE INTEGER, RAZAO_SOCIAL TEXT, UF TEXT);
    INSERT INTO KOBRI_FIN__CLIENTE VALUES (100, 'ação e companhia', 'SC'), (101, 'Ébano', 'PR');
)";

// Expected rows write a null cell as this text, so it has to match how the fixture's Rows renders
// a null.
const QString null = QStringLiteral("<null>");

// For the outer joins, company 1 has orders 10 and 11, company 2 has none, and company 150 has
// order 12. An unmarked condition on the outer table drops company 2's null-extended row, while a
// (+)-marked one only narrows the join. The null-order cases expect Oracle's nulls last ascending
// and first descending, the reverse of SQLite. DecimalRounding expects round(1.005, 2) = 1.01 and
// round(-2.5) = -3; rounding the binary double 1.005 would give 1. instr with -1 searches from the
// end, so it finds the last "an" of banana at 4.
const Case cases[] = {
    {"OuterJoinKeepsUnmatchedRows",
     "select e.codigo_empresa, p.sequencial_pedido from kobri_fis.empresa e, kobri_ven.pedido p "
     "where p.codigo_empresa(+) = e.codigo_empresa order by 1, 2",
     {},
     {{"1", "10"}, {"1", "11"}, {"2", null}, {"150", "12"}}},
    {"UnmarkedConditionOnOuterTableFiltersUnmatchedRows",
     "select e.codigo_empresa, p.sequencial_pedido from kobri_fis.empresa e, kobri_ven.pedido p "
     "where p.codigo_empresa(+) = e.codigo_empresa and p.situacao = 'A' order by 1, 2",
     {},
     {{"1", "10"}, {"150", "12"}}},
    {"MarkedConstantConditionStaysInTheJoin",
     "select e.codigo_empresa, p.sequencial_pedido from kobri_fis.empresa e, kobri_ven.pedido p "
     "where p.codigo_empresa(+) = e.codigo_empresa and p.situacao(+) = 'A' order by 1, 2",
     {},
     {{"1", "10"}, {"2", null}, {"150", "12"}}},
    {"OuterJoinChainWrittenBeforeItsDrivingTable",
     "select e.codigo_empresa, c.razao_social from kobri_fin.cliente c, kobri_ven.pedido p, kobri_fis.empresa e "
     "where c.codigo_cliente(+) = p.codigo_cliente and p.codigo_empresa(+) = e.codigo_empresa order by 1, 2",
     {},
     {{"1", "ação e companhia"}, {"1", "Ébano"}, {"2", null}, {"150", null}}},
    {"OuterJoinOnSubqueryName",
     "with t as (select codigo_empresa c from kobri_fis.empresa) select t.c, p.sequencial_pedido "
     "from t, kobri_ven.pedido p where p.codigo_empresa(+) = t.c and p.sequencial_pedido(+) = 12 order by 1",
     {},
     {{"1", null}, {"2", null}, {"150", "12"}}},
    {"DecodeMatchesNull",
     "select codigo_empresa, decode(cidade, null, 'sem cidade', 'Chapecó', 'SC', 'outra') "
     "from kobri_fis.empresa order by 1",
     {},
     {{"1", "SC"}, {"2", "sem cidade"}, {"150", "outra"}}},
    {"NullsLastAscending",
     "select cidade from kobri_fis.empresa order by cidade",
     {},
     {{"Chapecó"}, {"Xanxerê"}, {null}}},
    {"NullsFirstDescending",
     "select cidade from kobri_fis.empresa order by cidade desc",
     {},
     {{null}, {"Xanxerê"}, {"Chapecó"}}},
    {"NullOrderingInsideWindow",
     "select codigo_empresa, row_number() over (order by cidade) from kobri_fis.empresa order by 1",
     {},
     {{"1", "1"}, {"2", "3"}, {"150", "2"}}},
    {"LikeIsCaseSensitive",
     "select (select count(*) from kobri_fis.empresa where razao_social like 'alfa%'), "
     "(select count(*) from kobri_fis.empresa where razao_social like 'Alfa%'), "
     "(select count(*) from kobri_fin.cliente where razao_social like '_ção%') from dual",
     {},
     {{"0", "1", "1"}}},
    {"UpperAndLowerOfAccentedLetters",
     "select upper(razao_social), lower('ÉBANO ÇÃO') from kobri_fin.cliente where codigo_cliente = 100",
     {},
     {{"AÇÃO E COMPANHIA", "ébano ção"}}},
    {"ConcatenationTreatsNullAsEmpty",
     "select cidade || '-' || null, null || null, codigo_empresa || ' - ' || razao_social "
     "from kobri_fis.empresa where codigo_empresa = 2",
     {},
     {{"-", null, "2 - Beta SA"}}},
    {"ConcatenationWritesNumbersAsOracle",
     "select valor || '', 'R$ ' || valor * 2 from kobri_ven.pedido where sequencial_pedido = 12",
     {},
     {{".5", "R$ 1"}}},
    {"DivisionIsExact", "select 26 / 4, 7 / 2 * 2, trunc(26 / 4) from dual", {}, {{"6.5", "7", "6"}}},
    {"SubtractionIsDecimal",
     "select 6.1 - trunc(6.1), trunc(1024.1 - trunc(1024.1), 1), 0.3 - 0.1, "
     "trim(decode(trunc(99.1 - trunc(99.1), 1), 0, to_char(99.1, '9999'), to_char(99.1, '9999.9'))) from dual",
     {},
     {{"0.1", "0.1", "0.2", "99.1"}}},
    {"SumOfAmountsIsExactToTheCent",
     "select sum(preco_unitario), sum(distinct preco_unitario), count(*) from kobri_ven.item_pedido "
     "where sequencial_pedido = 10",
     {},
     {{"12715598.25", "12715598.25", "50"}}},
    {"SumOverAWindowIsExactToTheCent",
     "select max(total), max(acumulado) from (select sum(preco_unitario) over (partition by sequencial_pedido) total, "
     "sum(preco_unitario) over (order by preco_unitario) acumulado from kobri_ven.item_pedido "
     "where sequencial_pedido = 10)",
     {},
     {{"12715598.25", "12715598.25"}}},
    {"SumsOfWholeNumbersStayWhole",
     "select sum(sequencial_pedido), sum(quantidade), sum(null), sum(sequencial_pedido) over () "
     "from kobri_ven.item_pedido where sequencial_pedido = 11 group by sequencial_pedido",
     {},
     {{"44", "106.1", null, "11"}}},
    {"ProductsAreDecimal",
     "select quantidade * preco_unitario, preco_unitario * quantidade * 2, - quantidade * preco_unitario / 2 "
     "from kobri_ven.item_pedido where sequencial_pedido = 11 order by preco_unitario",
     {},
     {{"0.02", "0.04", "-0.01"}, {"3.3", "6.6", "-1.65"}, {"115", "230", "-57.5"}, {"59.7", "119.4", "-29.85"}}},
    {"SumOfProductsIsDecimal",
     "select sum(quantidade * preco_unitario), 7 * 6 from kobri_ven.item_pedido where sequencial_pedido = 11",
     {},
     {{"178.02", "42"}}},
    {"DateArithmeticInDays",
     "select to_date('10/03/2024', 'DD/MM/YYYY') - to_date('05/03/2024 12:00', 'DD/MM/YYYY HH24:MI'), "
     "to_date('28/02/2024', 'DD/MM/YYYY') + 2, 1 + data_entrega, data_entrega - 0.5, 10 - 2 - 3, - 2 * 3 + 1 "
     "from kobri_ven.pedido where sequencial_pedido = 10",
     {},
     {{"4.5", "2024-03-01 00:00:00", "2024-03-06 00:00:00", "2024-03-04 12:00:00", "5", "-5"}}},
    {"NumberMasks",
     "select to_char(5, '09'), to_char(123, '09'), to_char(-5, '09'), to_char(5102.5, '9999.9'), "
     "to_char(0, '9999'), to_char(1234.5, 'FM9G990D00') from dual",
     {},
     {{" 05", "###", "-05", " 5102.5", "    0", "1.234,50"}}},
    {"CompanyListLabels",
     "select '(' || to_char(codigo_empresa, '09') || ') ' || razao_social from kobri_fis.empresa order by 1",
     {},
     {{"( 01) Alfa Ltda"}, {"( 02) Beta SA"}, {"(###) Gama"}}},
    {"PortugueseMonthNames",
     "select initcap(to_char(to_date(data_entrega, 'DD/MM/RRRR'), 'mon/yyyy')), to_char(data_entrega, 'MM/RRRR'), "
     "initcap(to_char(data_entrega, 'MONTH')) from kobri_ven.pedido where sequencial_pedido in (10, 11) "
     "order by sequencial_pedido",
     {},
     {{"Mar/2024", "03/2024", "Março    "}, {"Fev/2024", "02/2024", "Fevereiro"}}},
    {"TruncAndToDateCutTheTime",
     "select trunc(data_entrega), to_date('05/03/2024', 'DD/MM/RRRR'), to_date(data_entrega, 'DD/MM/RRRR') "
     "from kobri_ven.pedido where sequencial_pedido = 11",
     {},
     {{"2024-02-10 00:00:00", "2024-03-05 00:00:00", "2024-02-10 00:00:00"}}},
    {"RownumEqualsOne",
     "select sequencial_pedido from kobri_ven.pedido where situacao = 'A' and rownum = 1",
     {},
     {{"10"}}},
    {"RownumAtMost",
     "select count(*) from (select sequencial_pedido from kobri_ven.pedido where rownum <= 2)",
     {},
     {{"2"}}},
    {"RownumInCorrelatedSubquery",
     "select e.codigo_empresa, nvl((select 'D' from kobri_ven.pedido p where p.codigo_empresa = e.codigo_empresa "
     "and rownum = 1), 'P') from kobri_fis.empresa e order by 1",
     {},
     {{"1", "D"}, {"2", "P"}, {"150", "D"}}},
    {"RepeatedParameterMeaningAll",
     "select codigo_empresa from kobri_fis.empresa where codigo_empresa = decode(?1, 0, codigo_empresa, ?1) "
     "order by 1",
     {0.0},
     {{"1"}, {"2"}, {"150"}}},
    {"RepeatedParameterMeaningOne",
     "select codigo_empresa from kobri_fis.empresa where codigo_empresa = decode(?1, 0, codigo_empresa, ?1) "
     "order by 1",
     {2.0},
     {{"2"}}},
    {"DateRangeOnTruncatedDates",
     "select sequencial_pedido from kobri_ven.pedido where trunc(data_entrega) between ?1 and ?2 order by 1",
     {QStringLiteral("2024-02-10 00:00:00"), QStringLiteral("2024-03-04 00:00:00")},
     {{"11"}}},
    {"DecimalRounding",
     "select round(1.005, 2), round(2.5), round(-2.5), trunc(-7.99, 1), round(1234.5678, -2) from dual",
     {},
     {{"1.01", "3", "-3", "-7.9", "1200"}}},
    {"SubstrAndInstrCountLikeOracle",
     "select substr('Chapecó', 0, 3), substr('Chapecó', -3), instr('banana', 'an', 1, 2), "
     "instr('banana', 'an', -1) from dual",
     {},
     {{"Cha", "ecó", "4", "4"}}},
    {"EmptyStringIsNull",
     "select nvl('', 'vazio'), decode('', null, 'nulo', 'outro') from dual",
     {},
     {{"vazio", "nulo"}}},
    {"MinusBecomesExcept",
     "select codigo_empresa from kobri_fis.empresa minus select codigo_empresa from kobri_ven.pedido",
     {},
     {{"2"}}},
    {"BareTableNameIsAnAlias",
     "select empresa.razao_social from kobri_fis.empresa where empresa.codigo_empresa = 1",
     {},
     {{"Alfa Ltda"}}},
    {"GroupByAndHaving",
     "select codigo_empresa, count(*) from kobri_ven.pedido group by codigo_empresa having count(*) > 1",
     {},
     {{"1", "2"}}},
};

// gtest makes a new fixture for every case, so each case runs on a freshly filled database and the
// order of cases has no effect.
class DialectConstructs : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override { db.exec(QString::fromUtf8(fixtureSql)); }
    SqliteFixture db;
};

// Texts compare exactly, so formatting is part of each answer. 0.5 || '' must read ".5", 26 / 4
// must read 6.5 rather than SQLite's integer 6, and MONTH pads names to nine characters ("Março
// "). to_char(0, '9999') must keep its last zero ("    0").
TEST_P(DialectConstructs, GiveOracleRows)
{
    const Case& c = GetParam();
    // A repeated ?1 takes the same value at each use. 2.0 bound as a double still equals the
    // stored integer 2.
    const Rows rows = db.run(QString::fromUtf8(c.sql), c.params);
    // The row count is asserted first so that the loop below never indexes past the shorter list.
    // Each row then compares as a whole list of texts.
    ASSERT_EQ(rows.values.size(), c.rows.size()) << c.sql;
    for (size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(rows.values[r], c.rows[r]) << "row " << r << " of " << c.sql;
}

// The generator turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Oracle, DialectConstructs, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DialectColumnNames, AreUpperCaseUnlessQuoted)
{
    SqliteFixture db;
    db.exec(QString::fromUtf8(fixtureSql));
    const Rows rows = db.run(u"select razao_social nome, codigo_empresa, e.cidade, cidade \"Cidade\", "
                             "SYSDATE \"Data\", count(*) over () total from kobri_fis.empresa e"_qs);
    // Unquoted aliases and bare columns come back upper case, e.cidade loses its qualifier, and
    // quoted names keep their case.
    EXPECT_EQ(rows.columns,
              QStringList({u"NOME"_qs, u"CODIGO_EMPRESA"_qs, u"CIDADE"_qs, u"Cidade"_qs, u"Data"_qs, u"TOTAL"_qs}));
}

// "trunc(date) between :a and :b" is served as a range on the stored date; it must keep the meaning of the plain
// comparisons on every edge: instants around midnight, bounds with a time of day, dates stored without time, leap
// days, year ends, reversed and null bounds, and bounds that are no dates.
TEST(DialectDayRange, SelectsTheSameRowsAsThePlainComparisons)
{
    SqliteFixture db;
    // Rows sit on and around midnight of 2024-03-05, on the leap day 2024-02-29, and across the
    // year end. Row 10 is stored without a time, row 11 is null, and DATA is indexed.
    db.exec(u"CREATE TABLE KOBRI_VEN__ROMANEIO (ID INTEGER, DATA TEXT);"
            "CREATE INDEX ROMANEIO_DATA ON KOBRI_VEN__ROMANEIO (DATA);"
            "INSERT INTO KOBRI_VEN__ROMANEIO VALUES (1, '2024-03-04 23:59:59'), (2, '2024-03-05 00:00:00'), "
            "(3, '2024-03-05 12:00:00'), (4, '2024-03-05 23:59:59'), (5, '2024-03-06 00:00:00'), "
            "(6, '2024-03-06 00:00:01'), (7, '2024-02-29 10:00:00'), (8, '2023-12-31 23:59:59'), "
            "(9, '2024-01-01 00:00:00'), (10, '2024-03-05'), (11, NULL), (12, '2024-02-28 23:59:59')"_qs);
    // Each pair of bounds runs through both forms and only agreement is checked. So reversed
    // bounds, nulls, texts that are no dates and plain numbers need no listed answer.
    const std::vector<std::pair<QVariant, QVariant>> bounds = {
        {u"2024-03-05 00:00:00"_qs, u"2024-03-05 00:00:00"_qs}, {u"2024-03-05 00:00:01"_qs, u"2024-03-06 00:00:00"_qs},
        {u"2024-03-04 23:59:59"_qs, u"2024-03-05 23:59:59"_qs}, {u"2023-12-31 12:00:00"_qs, u"2024-01-01 00:00:00"_qs},
        {u"2024-02-28 00:00:01"_qs, u"2024-03-01 00:00:00"_qs}, {u"2024-02-29 00:00:00"_qs, u"2024-02-29 23:59:59"_qs},
        {u"2024-03-06 00:00:00"_qs, u"2024-03-05 00:00:00"_qs}, {QVariant(), u"2024-03-06 00:00:00"_qs},
        {u"2024-03-05 00:00:00"_qs, QVariant()},                 {u"2024-03-05"_qs, u"2024-03-05"_qs},
        {u"abc"_qs, u"zzz"_qs},                                  {45000, 46000},
    };
    for (const auto& [from, to] : bounds) {
        const std::vector<QVariant> params = {from, to};
        const Rows range = db.run(u"select r.id from kobri_ven.romaneio r where trunc(r.data) between ?1 and ?2 "
                                  "order by r.id"_qs,
                                  params);
        // The second form states the meaning the between form has to keep, bound by bound.
        const Rows plain = db.run(u"select r.id from kobri_ven.romaneio r where trunc(r.data) >= ?1 and "
                                  "trunc(r.data) <= ?2 order by r.id"_qs,
                                  params);
        EXPECT_EQ(range.values, plain.values) << from.toString().toStdString() << " .. " << to.toString().toStdString();
    }
    // Row 1 truncates to the 4th's midnight, before the 12:00 lower bound, so it drops. Rows 2, 3,
    // 4 and the time-less 10 truncate to the 5th's midnight, inside the bounds. Row 5, on the 6th,
    // lies past the upper bound.
    const Rows day = db.run(u"select id from kobri_ven.romaneio where trunc(data) between ?1 and ?2 order by id"_qs,
                            {u"2024-03-04 12:00:00"_qs, u"2024-03-05 08:00:00"_qs});
    EXPECT_EQ(day.values, (std::vector<QStringList>{{u"2"_qs}, {u"3"_qs}, {u"4"_qs}, {u"10"_qs}}))
        << "a bound with a time of day: the 4th's midnight lies before it, the 5th's within";
}

} // namespace
} // namespace kobri::db::dialect::test
