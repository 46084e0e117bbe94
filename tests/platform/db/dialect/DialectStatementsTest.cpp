// Statement forms beyond SELECT: DELETE without FROM, anonymous blocks, SET ROLE, server calls, refusals.
#include "SqliteFixture.h"

#include "db/DbError.h"
#include "db/sqlite/SqliteEmitter.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <span>

namespace kobri::db::dialect::test
{
namespace
{

// Every test gets a new in-memory database holding a session table and one other table.
class DialectStatements : public testing::Test
{
protected:
    void SetUp() override
    {
        // Plain SQLite setup. A table named schema.table in the Oracle text is created here as
        // SCHEMA__TABLE. '*bde*x' differs from '*BDE*SERVER NAME' only in case, so the LIKE test
        // below can show that matching is case-sensitive.
        db.exec(uR"(CREATE TABLE KOBRI__KOBRI_SESSION (NAME TEXT, N_VALUE INTEGER, C_VALUE TEXT);
                    INSERT INTO KOBRI__KOBRI_SESSION VALUES ('*BDE*SERVER NAME', 1, 'ORA'), ('*bde*x', 2, 'y'),
                                                            ('OUTRO', 3, 'z');
                    CREATE TABLE KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA INTEGER);
                    INSERT INTO KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO VALUES (1), (2);)"_qs);
    }

    // Joins each row's cells with '|', so a whole result compares as one QStringList.
    QStringList column(const QString& sql)
    {
        QStringList values;
        for (const QStringList& row : db.run(sql).values)
            values << row.join(u'|');
        return values;
    }

    SqliteFixture db;
};

TEST_F(DialectStatements, DeleteWithoutFromRemovesOnlyMatchingRows)
{
    // Oracle's DELETE without FROM. The lower-case '*bde*x' must survive the '*BDE*%' pattern.
    db.run(u"delete kobri.kobri_session where name like '*BDE*%'"_qs);
    EXPECT_EQ(column(u"select name from kobri.kobri_session order by n_value"_qs),
              QStringList({u"*bde*x"_qs, u"OUTRO"_qs}));
    // DELETE with a table alias and an alias-qualified column.
    db.run(u"delete from kobri.kobri_session s where s.n_value = 3"_qs);
    // A column qualified by the bare table name must also resolve.
    EXPECT_EQ(column(u"select kobri_session.name from kobri.kobri_session"_qs), QStringList({u"*bde*x"_qs}));
}

TEST_F(DialectStatements, BlockCallsProceduresAndServerFunctionsWithoutParentheses)
{
    // A package function with no arguments is called without parentheses. Before any company is
    // set, the fake returns NULL, which the fixture shows as "<null>".
    EXPECT_EQ(column(u"select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual"_qs), QStringList({u"<null>"_qs}));
    // 7.0 is bound as a double. The fake stores it as an integer, so it reads back as "7".
    db.run(u"BEGIN KOBRI.SET_NLS_PARAMETERS; KOBRI.PKG_KOBRI.SET_EMPRESA(?1); END;"_qs, {7.0});
    EXPECT_EQ(column(u"select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual"_qs), QStringList({u"7"_qs}));
    // The describe fake prefixes its arguments with "desc:", which proves the call reached it.
    EXPECT_EQ(column(u"select kobri.pkg_erro.mensagem_erro('ORA-00001: x') mensagem from dual"_qs),
              QStringList({u"desc:ORA-00001: x"_qs}));
}

TEST_F(DialectStatements, BlockKeepsDmlAsDml)
{
    // translateForSqlite only translates; nothing runs here. The block becomes one statement per
    // step, and a procedure call becomes a SELECT of a function named with schema, package and
    // procedure joined by double underscores.
    const QStringList statements =
        translateForSqlite(u"BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                           "  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"_qs);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_TRUE(statements[0].startsWith(u"SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()"));
    // Running the same block proves the DELETE step ran as a real DELETE: both rows are gone
    // afterwards.
    db.run(u"BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
           "  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"_qs);
    EXPECT_EQ(column(u"select count(*) from kobri_fis.inconsistencia_contabilizacao"_qs), QStringList({u"0"_qs}));
}

TEST_F(DialectStatements, SetRoleHandsNameAndPasswordAsLiterals)
{
    // The role and password reach the KOBRI__SET_ROLE fake as plain arguments, which it records on
    // the fixture.
    db.run(u"SET ROLE KOBRI_USER IDENTIFIED BY AbC123XYZ"_qs);
    EXPECT_EQ(db.lastRole, u"KOBRI_USER"_qs);
    EXPECT_EQ(db.lastPassword, u"AbC123XYZ"_qs);
    // In a double-quoted password "" stands for one quote. Single quotes, ';' and "--" must arrive
    // as text and never end the statement.
    db.run(u"set role kobri_user identified by \"Se'cr\"\"et');--\""_qs);
    EXPECT_EQ(db.lastPassword, u"Se'cr\"et');--"_qs);
}

TEST_F(DialectStatements, RefusedSetRoleDoesNotShowThePassword)
{
    try {
        // The trailing EXTRA makes the statement invalid. The error may name SET ROLE but must not
        // echo the password.
        translateForSqlite(u"SET ROLE KOBRI_USER IDENTIFIED BY TOPSECRET99 EXTRA"_qs);
        FAIL() << "accepted";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains(u"TOPSECRET99")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"SET ROLE")) << e.message().toStdString();
    }
}

TEST_F(DialectStatements, SysdateIsLocalTimeAsIsoText)
{
    const QStringList now = column(u"SELECT SYSDATE \"Data\" FROM DUAL"_qs);
    ASSERT_EQ(now.size(), 1);
    const QDateTime server = QDateTime::fromString(now[0], u"yyyy-MM-dd HH:mm:ss"_qs);
    ASSERT_TRUE(server.isValid()) << now[0].toStdString();
    // A five-second tolerance covers the delay between the query and the clock read here.
    EXPECT_LE(std::abs(server.secsTo(QDateTime::currentDateTime())), 5);
}

struct Refusal {
    const char* sql;
    const char* mentions;
};

/// Each statement is refused with an error that mentions the construct.
void expectRefused(std::span<const Refusal> refusals)
{
    // Only translation is tried, so these refusals come from the translator and not from SQLite.
    for (const Refusal& r : refusals) {
        try {
            const QStringList out = translateForSqlite(QString::fromUtf8(r.sql));
            ADD_FAILURE() << r.sql << " was accepted as: " << out.join(u"; ").toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.mentions)))
                << r.sql << " -> " << e.message().toStdString();
        }
    }
}

TEST(DialectRefusals, NameTheUnsupportedConstruct)
{
    // Covers hierarchical queries, ANSI joins, ROWNUM forms that do not map, (+) combined with OR
    // or placed on both sides, mixing '||' with '+' without parentheses, unknown schemas, ':'
    // binds, an unterminated literal and FOR UPDATE.
    const Refusal refusals[] = {
        {"select level from dual connect by level < 3", "hierarchical"},
        {"select * from kobri_fis.empresa e join kobri_ven.pedido p on p.codigo_empresa = e.codigo_empresa",
         "ANSI JOIN"},
        {"select * from kobri_fis.empresa where rownum > 1", "ROWNUM"},
        {"select count(*) from kobri_fis.empresa where rownum <= 5", "aggregate"},
        {"select * from (select 1 a from dual where rownum = 1 union all select 2 from dual)", "compound"},
        {"select add_months(sysdate, 1) from dual", "ADD_MONTHS"},
        {"select * from kobri_fis.empresa e, kobri_ven.pedido p "
         "where p.codigo_empresa(+) = e.codigo_empresa or e.codigo_empresa = 1",
         "ORA-01719"},
        {"select * from kobri_fis.empresa e, kobri_ven.pedido p where p.codigo_empresa(+) = e.codigo_empresa(+)",
         "ORA-01468"},
        {"select nvl(x(+), 0) from kobri_fis.empresa", "(+)"},
        {"merge into kobri_fis.empresa e using dual on (1 = 1)", "MERGE"},
        {"select 'a' || 1 + 2 from dual", "||"},
        {"select * from outro.tabela", "schema OUTRO"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF"},
        {"SET ROLE ALL", "SET ROLE"},
        {"select * from kobri_fis.empresa where nome = :nome", "':'"},
        {"select 'sem fim from dual", "ORA-01756"},
        {"select * from kobri_fis.empresa for update", "FOR UPDATE"},
    };
    expectRefused(refusals);
}

TEST(DialectRefusals, MalformedStatementsAreRefusedNeverCutOrReordered)
{
    // Empty or doubled clauses and a second statement after ';' must raise an error rather than
    // being dropped or moved, so no part of the text is silently ignored.
    const Refusal refusals[] = {
        {"select abcd,", "ORA-00936"},
        {"select a, from dual", "ORA-00936"},
        {"select * from dual where", "ORA-00936"},
        {"select * from dual where order by 1", "ORA-00936"},
        {"select * from dual order by", "ORA-00936"},
        {"select count(*) from dual group by", "ORA-00936"},
        {"delete kobri.kobri_session where", "ORA-00936"},
        {"update kobri.kobri_session set n_value = 1 where", "ORA-00936"},
        {"select * from dual where 1 = 1 where 2 = 2", "ORA-00933"},
        {"select * from dual where 1 = 2 order by 1 where 1 = 1", "ORA-00933"},
        {"select 1 where 1 = 1 from dual", "ORA-00933"},
        {"select * from dual; delete kobri.kobri_session", "ORA-00911"},
        {"select * from dual where 1 = 0; select * from dual;", "ORA-00911"},
    };
    expectRefused(refusals);
}

TEST(DialectRefusals, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // 100000 levels of parentheses, and likewise of CASE, must end in an error that mentions
    // nesting instead of a crash from deep recursion.
    const int depth = 100000;
    const QString parentheses = u"select "_qs + QString(depth, u'(') + u'1' + QString(depth, u')') + u" from dual"_qs;
    QString cases = u"select "_qs;
    for (int i = 0; i < depth; ++i)
        cases += u"case when 1 = 1 then "_qs;
    cases += u'1';
    for (int i = 0; i < depth; ++i)
        cases += u" end"_qs;
    cases += u" from dual"_qs;
    for (const QString& sql : {parentheses, cases}) {
        try {
            translateForSqlite(sql);
            ADD_FAILURE() << "a statement nested " << depth << " deep was accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(u"nesting"_qs)) << e.message().toStdString();
        }
    }
    // Fifty levels stay within the limit and translate to a single statement.
    const QString shallow = u"select "_qs + QString(50, u'(') + u'1' + QString(50, u')') + u" x from dual"_qs;
    EXPECT_EQ(translateForSqlite(shallow).size(), 1);
}

} // namespace
} // namespace kobri::db::dialect::test
