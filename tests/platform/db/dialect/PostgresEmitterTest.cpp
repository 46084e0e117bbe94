// Oracle text in, PostgreSQL text out: what the adapter sends to the host database on the server.
#include "db/DbError.h"
#include "db/postgres/PostgresEmitter.h"

#include <gtest/gtest.h>

namespace kobri::db::dialect::test
{
namespace
{

// One test instance. name becomes the gtest instance name, oracle is the input, and postgres lists
// the expected text of each statement in order.
struct Case {
    const char* name;
    const char* oracle;
    QStringList postgres;
};

// The gtest printing hook shows only the name, so failure output stays short.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

/// The texts of the statements written for the server.
QStringList serverTexts(const QString& oracleSql)
{
    // Keeps only the statement texts and drops their parameter lists.
    QStringList texts;
    for (const ServerStatement& s : translateForServer(oracleSql))
        texts << s.text;
    return texts;
}

// Traits checked below: (+) becomes a LEFT JOIN placed after the tables it depends on, and the
// other tables become CROSS JOINs. A table without an alias gets its own name. Top-level columns
// get quoted upper-case aliases, while inner queries keep theirs unquoted. decode matches NULL
// with IS NOT DISTINCT FROM. '' becomes NULL. '||' becomes NULLIF(CONCAT(...), ''). ROWNUM <= n
// becomes LIMIT n. DESC sorts get NULLS FIRST and ASC sorts NULLS LAST. ?n becomes $n.
const Case cases[] = {
    {"OuterJoinsFollowTheTablesTheyNeedAndCommasBecomeCrossJoins",
     "select e.codigo_empresa, c.razao_social from kobri_fin.cliente c, kobri_ven.pedido p, kobri_fis.empresa e, "
     "kobri_fro.veiculo v where c.codigo_cliente(+) = p.codigo_cliente and p.codigo_empresa(+) = e.codigo_empresa "
     "and v.codigo_empresa = e.codigo_empresa",
     {uR"(SELECT E.CODIGO_EMPRESA AS "CODIGO_EMPRESA", C.RAZAO_SOCIAL AS "RAZAO_SOCIAL" FROM KOBRI_FIS.EMPRESA E )"
      uR"(CROSS JOIN KOBRI_FRO.VEICULO V LEFT JOIN KOBRI_VEN.PEDIDO P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA )"
      uR"(LEFT JOIN KOBRI_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE )"
      uR"(WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"_qs}},
    {"TablesWithoutOuterJoinStaySeparatedByCommas",
     "select count(*) from kobri_fis.empresa e, kobri_ven.pedido p where p.codigo_empresa = e.codigo_empresa",
     {uR"(SELECT COUNT(*) FROM KOBRI_FIS.EMPRESA E, KOBRI_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"_qs}},
    {"DecodeMatchesNullWithNull",
     "select decode(cidade, null, 'sem cidade', 'Chapecó', 'SC', 'outra') uf from kobri_fis.empresa",
     {uR"(SELECT CASE WHEN CIDADE IS NOT DISTINCT FROM NULL THEN 'sem cidade' WHEN CIDADE IS NOT DISTINCT FROM )"
      uR"('Chapecó' THEN 'SC' ELSE 'outra' END AS "UF" FROM KOBRI_FIS.EMPRESA EMPRESA)"_qs}},
    {"NvlAndNvl2",
     "select nvl(cidade, '-'), nvl2(cidade, 1, 0) from kobri_fis.empresa",
     {uR"(SELECT COALESCE(CIDADE, '-'), CASE WHEN CIDADE IS NOT NULL THEN 1 ELSE 0 END )"
      uR"(FROM KOBRI_FIS.EMPRESA EMPRESA)"_qs}},
    {"EmptyTextIsNull",
     "update kobri.kobri_session s set c_value = '' where s.c_name = ?1",
     {uR"(UPDATE KOBRI.KOBRI_SESSION AS S SET C_VALUE = NULL WHERE S.C_NAME = $1)"_qs}},
    {"ConcatenationTakesNullAsEmptyAndGivesNullForEmpty",
     "select r.placa || '-' || r.uf from kobri_fro.veiculo r",
     {uR"(SELECT NULLIF(CONCAT(R.PLACA, '-', R.UF), '') FROM KOBRI_FRO.VEICULO R)"_qs}},
    {"DayOfADateBetweenParameters",
     "select count(*) from kobri_ven.romaneio r where trunc(r.data) between ?1 and ?2",
     {uR"(SELECT COUNT(*) FROM KOBRI_VEN.ROMANEIO R WHERE (ORA_IN_DAYS(R.DATA, $1, $2) AND R.DATA >= ORA_DAY_FROM($1) )"
      uR"(AND R.DATA < ORA_DAY_AFTER($2)))"_qs}},
    {"DateArithmeticInDaysAndSysdate",
     "select sysdate - r.data dias, r.data + 30 vencimento from kobri_ven.romaneio r",
     {uR"(SELECT ORA_MINUS(DATE_TRUNC('second', LOCALTIMESTAMP), R.DATA) AS "DIAS", ORA_PLUS(R.DATA, 30) )"
      uR"(AS "VENCIMENTO" FROM KOBRI_VEN.ROMANEIO R)"_qs}},
    {"DivisionIsExactAndProductsStayProducts",
     "select sum(i.quantidade * i.preco_unitario) / 4 from kobri_ven.item_pedido i",
     {uR"(SELECT CAST(SUM(I.QUANTIDADE * I.PRECO_UNITARIO) AS NUMERIC) / 4 FROM KOBRI_VEN.ITEM_PEDIDO I)"_qs}},
    {"DateMasksWithRoundedYears",
     "select to_char(to_date(r.data, 'DD/MM/RRRR'), 'DD/MM/YYYY HH24:MI') dia, to_char(codigo_empresa, '09') "
     "from kobri_ven.romaneio r",
     {uR"(SELECT TO_CHAR(TO_DATE(R.DATA, 'DD/MM/YYYY'), 'DD/MM/YYYY HH24:MI') AS "DIA", )"
      uR"(TO_CHAR(CODIGO_EMPRESA, '09') FROM KOBRI_VEN.ROMANEIO R)"_qs}},
    {"DateLiteral",
     "select * from kobri_ven.romaneio where data >= date '2024-03-05'",
     {uR"(SELECT * FROM KOBRI_VEN.ROMANEIO ROMANEIO WHERE DATA >= TO_DATE('2024-03-05', 'YYYY-MM-DD'))"_qs}},
    {"DualAndPackageFunction",
     "select kobri.pkg_erro.mensagem_erro(?1) mensagem, kobri.permissao_empresa(?2) from dual",
     {uR"(SELECT PKG_ERRO.MENSAGEM_ERRO($1) AS "MENSAGEM", KOBRI.PERMISSAO_EMPRESA($2) )"
      uR"(FROM (SELECT 'X' AS DUMMY) DUAL)"_qs}},
    {"RownumLimitAndColumnNamesInUpperCase",
     "select codigo_empresa, \"Razao\" from kobri_fis.empresa where rownum <= 5 order by codigo_empresa desc",
     {uR"(SELECT CODIGO_EMPRESA AS "CODIGO_EMPRESA", "Razao" AS "Razao" FROM KOBRI_FIS.EMPRESA EMPRESA )"
      uR"(ORDER BY "CODIGO_EMPRESA" DESC NULLS FIRST LIMIT 5)"_qs}},
    {"InnerQueriesKeepTheirNamesUnquoted",
     "select x.total from (select sum(valor) total from kobri_ven.pedido) x, (select 1 from dual)",
     {uR"(SELECT X.TOTAL AS "TOTAL" FROM (SELECT SUM(VALOR) AS TOTAL FROM KOBRI_VEN.PEDIDO PEDIDO) X, )"
      uR"((SELECT 1 FROM (SELECT 'X' AS DUMMY) DUAL) SUBCONSULTA_1)"_qs}},
    {"CompoundOrderedByTheFirstArmsName",
     "select uf from kobri_fin.cliente minus select uf from kobri_fin.cliente where uf = 'SC' order by uf",
     {uR"(SELECT UF AS "UF" FROM KOBRI_FIN.CLIENTE CLIENTE EXCEPT SELECT UF AS "UF" FROM KOBRI_FIN.CLIENTE CLIENTE )"
      uR"(WHERE UF = 'SC' ORDER BY "UF" ASC NULLS LAST)"_qs}},
    {"WindowOrderWithOraclesNullPlacement",
     "select row_number() over (partition by uf order by razao_social desc) n from kobri_fin.cliente",
     {uR"(SELECT ROW_NUMBER() OVER (PARTITION BY UF ORDER BY RAZAO_SOCIAL DESC NULLS FIRST) AS "N" )"
      uR"(FROM KOBRI_FIN.CLIENTE CLIENTE)"_qs}},
    {"GreatestIsNullWhenAnyValueIs",
     "select greatest(a.x, a.y) from kobri.t a",
     {uR"(SELECT CASE WHEN A.X IS NULL OR A.Y IS NULL THEN NULL ELSE GREATEST(A.X, A.Y) END FROM KOBRI.T A)"_qs}},
    {"BlockOfProcedureCallsAndDml",
     "BEGIN KOBRI.SET_NLS_PARAMETERS; KOBRI.PKG_KOBRI.SET_EMPRESA(?1); "
     "DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO; END;",
     {u"SELECT KOBRI.SET_NLS_PARAMETERS()"_qs, u"SELECT PKG_KOBRI.SET_EMPRESA($1)"_qs,
      u"DELETE FROM KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO AS INCONSISTENCIA_CONTABILIZACAO"_qs}},
    {"SetRoleCallsTheRoleCheck",
     "SET ROLE KOBRI_USER IDENTIFIED BY \"Se'cr\"\"et\"",
     {uR"(SELECT KOBRI.SET_ROLE('KOBRI_USER', 'Se''cr"et'))"_qs}},
    {"InsertFromValues",
     "insert into kobri_fis.inconsistencia_contabilizacao (codigo, mensagem) values (?1, 'x' || ?2)",
     {uR"(INSERT INTO KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO, MENSAGEM) )"
      uR"(VALUES ($1, NULLIF(CONCAT('x', $2), '')))"_qs}},
};

// A stateless fixture that exists only to run the cases table as parameters.
class PostgresEmitter : public ::testing::TestWithParam<Case> {};

TEST_P(PostgresEmitter, WritesTheStatementForTheServer)
{
    const Case& c = GetParam();
    // Compares the whole list, so a missing or extra statement also fails.
    EXPECT_EQ(serverTexts(QString::fromUtf8(c.oracle)), c.postgres);
}

// gtest needs each instance name to be unique and made only of letters, digits and underscores, so
// names added to cases must follow that rule.
INSTANTIATE_TEST_SUITE_P(Statements, PostgresEmitter, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PostgresEmitterParameters, AreNumberedWithoutGapsInEachStatement)
{
    // Parameters are numbered per statement, in order of first appearance. In the UPDATE, ?3
    // becomes $1, ?1 becomes $2, and the second ?3 reuses $1, so parameters maps each $k back to
    // its original number: {3, 1}.
    const std::vector<ServerStatement> statements =
        translateForServer(u"BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(?3); "
                           "UPDATE KOBRI.KOBRI_SESSION SET N_VALUE = ?3 WHERE NAME = ?1 OR C_VALUE = ?3; END;"_qs);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0].text, u"SELECT PKG_KOBRI.SET_EMPRESA($1)"_qs);
    EXPECT_EQ(statements[0].parameters, std::vector<int>({3}));
    EXPECT_EQ(statements[1].text,
              u"UPDATE KOBRI.KOBRI_SESSION AS KOBRI_SESSION SET N_VALUE = $1 WHERE NAME = $2 OR C_VALUE = $1"_qs);
    EXPECT_EQ(statements[1].parameters, std::vector<int>({3, 1}));
}

TEST(PostgresEmitterRefusals, NameWhatTheServerCannotDoExactly)
{
    // These forms are refused only for the server. The SQLite path accepts an NLS argument, as the
    // DateMasks test shows.
    const std::pair<const char*, const char*> refusals[] = {
        {"select to_date(?1, 'DD-MON-RR') from dual", "month or day names"},
        {"select to_char(sysdate, m.mascara) from kobri.mascara m", "not a literal"},
        {"select to_char(sysdate, 'DD', 'NLS_DATE_LANGUAGE = ENGLISH') from dual", "NLS parameters"},
    };
    for (const auto& [sql, mentions] : refusals) {
        // Same pattern as expectRefused, applied to server translation.
        try {
            const QStringList out = serverTexts(QString::fromUtf8(sql));
            ADD_FAILURE() << sql << " was accepted as: " << out.join(u"; ").toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(mentions)))
                << sql << " -> " << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace kobri::db::dialect::test
