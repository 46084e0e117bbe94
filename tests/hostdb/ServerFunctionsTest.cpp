/*
 * Checks the host database's server-side SQL functions: company permission by session user, order
 * totals, the per-connection current company, readable error texts, role passwords, accounting
 * inconsistencies, and a few descriptions and session settings. Each test starts from the grants
 * written in SetUp and runs statements through the fixture's scalar, whose single value each
 * expectation compares. Tests that need a second session open another connection and check which
 * changes and rows the two share.
 */
#include "HostDatabase.h"
#include "HostDbFixture.h"

#include <QFile>
#include <QSqlQuery>

using namespace kobri;

namespace
{

class ServerFunctionsTest : public HostDbFixture
{
protected:
    // Grants the session user company 1 under 'KOBRI' and company 2 under 'kobri', so the
    // permission test shows that user names match in any letter case; 'CONSULTA' gets company 2
    // for the second login.
    void SetUp() override
    {
        db = connect();
        for (const char* grant : {"('KOBRI', 1)", "('kobri', 2)", "('CONSULTA', 2)"})
            scalar(db,
                   QStringLiteral("INSERT INTO KOBRI__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES %1").arg(grant));
    }
    // Connection of the fixture's default login, whose session user SessionSettings shows as
    // KOBRI; every test uses it unless it needs a second session.
    QSqlDatabase db;
};

TEST_F(ServerFunctionsTest, CompanyPermissionFollowsTheSessionUser)
{
    QSqlDatabase consulta = connect(QStringLiteral("consulta"));
    // Each case holds the login that asks, the company passed (an integer, a real or null) and the
    // expected 0 or 1. KOBRI has 1 and 2 through the two spellings of its grants, 2.0 counts as 2,
    // 3 was never granted and null grants nothing; consulta holds only 2.
    struct Case {
        QSqlDatabase* connection;
        QVariant company;
        int expected;
    } cases[] = {
        {&db, 1, 1},          {&db, 2, 1},       {&db, 2.0, 1},     {&db, 3, 0},
        {&db, QVariant(), 0}, {&consulta, 2, 1}, {&consulta, 1, 0},
    };
    // The streamed user name and company label a failure with the case that caused it.
    for (const Case& c : cases)
        EXPECT_EQ(scalar(*c.connection, "SELECT KOBRI__PERMISSAO_EMPRESA(?)", {c.company}).toInt(), c.expected)
            << c.connection->userName().toStdString() << " company " << c.company.toString().toStdString();
}

TEST_F(ServerFunctionsTest, OrderValueSumsQuantityTimesPrice)
{
    // Order 10: 3.5 × 10.2 = 35.7 plus 2 × 0.1 = 0.2 gives 35.9, and the item with a null price
    // adds nothing. Order 11: 0.3 × 0.1 = 0.03. Order 13: 1.125 × 2.0001 = 2.2501125 plus 3 × 19.9
    // = 59.7 gives 61.9501125.
    scalar(db, "INSERT INTO KOBRI_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
               "PRECO_UNITARIO) VALUES (1, 10, 3.5, 10.2), (2, 10, 2, 0.1), (3, 10, 1, NULL), (4, 11, 0.3, 0.1), "
               "(5, 13, 1.125, 2.0001), (6, 13, 3, 19.9)");
    // Exact decimals, as the server multiplies and adds them: no binary noise, no digit lost.
    EXPECT_EQ(scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(10)").toString(), "35.9");
    EXPECT_EQ(scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(11)").toString(), "0.03");
    EXPECT_EQ(scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(13)").toString(), "61.9501125");
    EXPECT_EQ(scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(12)").toDouble(), 0.0) << "order without items";
    EXPECT_EQ(scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(NULL)").toDouble(), 0.0);
}

TEST_F(ServerFunctionsTest, OrderValuesOfAWholeResultEqualTheOneByOneLookup)
{
    // Enough orders in one statement that the values are read in one pass; some orders have no items, some items
    // no price, and the decimals are those whose binary sums drift.
    scalar(db, "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300) "
               "INSERT INTO KOBRI_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
               "PRECO_UNITARIO) SELECT k, (k * 7) % 97, k % 7 * 0.1, CASE WHEN k % 11 = 0 THEN NULL ELSE 0.3 + k % 5 "
               "* 0.01 END FROM n WHERE k % 13 <> 0");
    // The inserted items are 1 to 300, skipping every 13th, spread over orders (k × 7) % 97, that
    // is 0 to 96. The quantity k % 7 × 0.1 is 0 for every 7th item, and the price is null for
    // every 11th. For k = 12: order 84, quantity 0.5, price 0.32.
    QSqlQuery all(db);
    // Selects orders 0 to 120, 121 values in one statement; the cross join with DUAL gives the
    // query a table, and orders 97 to 120 got no items. Each value is then looked up alone and
    // compared as text, so any difference in rounding or in null handling between the two paths
    // shows.
    ASSERT_TRUE(all.exec("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 120) "
                         "SELECT k, KOBRI_VEN__VALOR_PEDIDO(k) FROM n, DUAL ORDER BY k"));
    int orders = 0;
    while (all.next()) {
        ++orders;
        // A separate statement on the same connection, run while all is still open.
        const QVariant one = scalar(db, "SELECT KOBRI_VEN__VALOR_PEDIDO(?)", {all.value(0)});
        EXPECT_EQ(all.value(1).toString(), one.toString()) << "order " << all.value(0).toInt();
    }
    // 0 to 120 inclusive is 121 rows; fewer means the result stopped early.
    EXPECT_EQ(orders, 121);
}

TEST_F(ServerFunctionsTest, ResultsFollowChangesOfEveryConnection)
{
    // Second connection of the same login, whose writes db must see on its next statement.
    QSqlDatabase other = connect();
    // Without a table the statement holds no snapshot; reading one (as the load query does) brings the
    // connection's cached results into play. Both must see every change.
    const struct {
        const char* from;
        int order;
        int company;
    } forms[] = {{"", 20, 3}, {" FROM DUAL", 21, 4}};
    for (const auto& f : forms) {
        const QString value = QStringLiteral("SELECT KOBRI_VEN__VALOR_PEDIDO(%1)%2").arg(f.order).arg(f.from);
        const QString permission = QStringLiteral("SELECT KOBRI__PERMISSAO_EMPRESA(%1)%2").arg(f.company).arg(f.from);
        // These first reads give value 0 and permission 0 for an order and a company not yet
        // present, so a stale later answer would show up as the same 0.
        EXPECT_EQ(scalar(db, value).toDouble(), 0.0);
        EXPECT_EQ(scalar(db, permission).toInt(), 0);

        scalar(db,
               "INSERT INTO KOBRI_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
               "PRECO_UNITARIO) VALUES (?, ?, 2, 7.5)",
               {f.order, f.order});
        // 2 × 7.5 = 15, from this connection's own insert.
        EXPECT_DOUBLE_EQ(scalar(db, value).toDouble(), 15.0) << "own change" << f.from;

        scalar(other, "UPDATE KOBRI_VEN__ITEM_PEDIDO SET PRECO_UNITARIO = 8 WHERE SEQUENCIAL_PEDIDO = ?", {f.order});
        scalar(other, "INSERT INTO KOBRI__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KOBRI', ?)", {f.company});
        // After the other connection sets the price to 8, the value must be 2 × 8 = 16, and its
        // grant of the company to KOBRI must turn the permission to 1; stale answers would still
        // read 15 and 0.
        EXPECT_DOUBLE_EQ(scalar(db, value).toDouble(), 16.0) << "another connection's change" << f.from;
        EXPECT_EQ(scalar(db, permission).toInt(), 1) << f.from;
    }
}

TEST_F(ServerFunctionsTest, CurrentCompanyIsNullUntilSetAndKeptPerConnection)
{
    QSqlDatabase other = connect();
    // A new connection has no current company.
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__PKG_KOBRI__GET_EMPRESA()").isNull());
    // Setting the company returns null; the 5 is passed as a real.
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(?)", {5.0}).isNull());
    const QVariant current = scalar(db, "SELECT KOBRI__PKG_KOBRI__GET_EMPRESA()");
    // The company comes back as the 64-bit integer 5, not as the real it was set from.
    EXPECT_EQ(current.typeId(), QMetaType::LongLong);
    EXPECT_EQ(current.toInt(), 5);
    // The value belongs to db's session only, so the other connection still reads null.
    EXPECT_TRUE(scalar(other, "SELECT KOBRI__PKG_KOBRI__GET_EMPRESA()").isNull());
    // Setting null clears the current company again.
    scalar(db, "SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(NULL)");
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__PKG_KOBRI__GET_EMPRESA()").isNull());
}

TEST_F(ServerFunctionsTest, ReadableErrorTexts)
{
    // Message row for ORA-20050 whose text holds a CR LF pair built by char(13, 10), so the stored
    // text must come back with its line break.
    scalar(db, "INSERT INTO KOBRI__ERRO_MENSAGEM (CODIGO, MENSAGEM) VALUES ('ORA-20050', 'Primeira linha' || "
               "char(13, 10) || 'Segunda linha')");
    // Each case pairs a raw error message with the text expected. Known codes get fixed Portuguese
    // texts, even when the code follows a first line of other text, and ORA-20050 takes the stored
    // row. An application message keeps its own lines, joined by CR LF, and drops the ORA-06512
    // line. An unknown code, a message without a code and an empty text come back as given.
    struct Case {
        const char* message;
        QString expected;
    } cases[] = {
        {"ORA-00001: unique constraint (KOBRI_VEN.PK_PEDIDO) violated",
         QStringLiteral(
             "Registro já cadastrado.\r\nJá existe um registro com esta chave; verifique os dados informados.")},
        {"ORA-00942: table or view does not exist",
         QStringLiteral("Tabela ou visão inexistente, ou sem permissão de acesso. Avise o suporte do sistema.")},
        {"General SQL error.\nORA-02292: integrity constraint violated - child record found",
         QStringLiteral("Registro não pode ser excluído:\r\nexistem outros registros que dependem dele.")},
        {"ORA-20050: texto do servidor", QStringLiteral("Primeira linha\r\nSegunda linha")},
        {"ORA-20001: Pedido 123 já faturado.\nNão é possível alterar.\nORA-06512: at \"KOBRI_VEN.PKG_PEDIDO\", line 10",
         QStringLiteral("Pedido 123 já faturado.\r\nNão é possível alterar.")},
        {"ORA-99999: something new", QStringLiteral("ORA-99999: something new")},
        {"Falha de comunicação\r\ncom o servidor", QStringLiteral("Falha de comunicação\r\ncom o servidor")},
        {"", QString("")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(db, "SELECT KOBRI__PKG_ERRO__MENSAGEM_ERRO(?)", {QString::fromUtf8(c.message)}).toString(),
                  c.expected)
            << c.message;
    // Null in gives null out, apart from the empty-string case above.
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__PKG_ERRO__MENSAGEM_ERRO(NULL)").isNull());
}

TEST_F(ServerFunctionsTest, RolePasswordIsCheckedWithoutEverShowingIt)
{
    // The role's password, stored through hostdb::setRolePassword before the function can check
    // it.
    const QString secret = QStringLiteral("A1D0B5G7K0J3U8J9J1U5U5C7D3L1H");
    hostdb::setRolePassword(db, QStringLiteral("kobri_user"), secret);

    // The right password makes the call return null with no error.
    EXPECT_TRUE(scalar(db, "SELECT KOBRI__SET_ROLE('KOBRI_USER', ?)", {secret}).isNull());

    const QString wrong = QStringLiteral("WRONGPASSWORD123");
    // errorOf gives the error text of a failing statement; the wrong password must not appear in
    // it.
    const QString error = errorOf(db, "SELECT KOBRI__SET_ROLE('KOBRI_USER', ?)", {wrong});
    EXPECT_EQ(error, QStringLiteral("ORA-01979: missing or invalid password for role 'KOBRI_USER'"));
    EXPECT_FALSE(error.contains(wrong));
    // An unknown role fails with a different code.
    EXPECT_TRUE(errorOf(db, "SELECT KOBRI__SET_ROLE('OUTRO_PAPEL', ?)", {secret}).startsWith("ORA-01924"));

    // The connection is closed before the database file at path() is read, and the secret's bytes
    // must not be found anywhere in that file.
    db.close();
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << "the password must not be stored";
}

TEST_F(ServerFunctionsTest, AccountingProceduresRecordAndClearTheSessionsInconsistencies)
{
    // Three pending rows: 'kobri' and 'KOBRI' both belong to the session user KOBRI whatever the
    // case, while 'OUTRO' does not.
    scalar(db, "INSERT INTO KOBRI_FIS__INCONSISTENCIA_PENDENTE (USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
               "DOCUMENTO, DESCRICAO_ERRO) VALUES "
               "('kobri', 1, '2024-03-05 00:00:00', '10', 'NFE', '15001', 'Conta contábil não encontrada'), "
               "('KOBRI', 1, '2024-03-04 00:00:00', '11', 'CTE', '40001', 'Centro de custo inativo'), "
               "('OUTRO', 2, '2024-03-04 00:00:00', '12', 'NFE', '15002', 'De outra sessão')");
    const QString recorded = "SELECT COUNT(*) FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO";
    const QString pending = "SELECT COUNT(*) FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE";

    // Recording copies the session user's 2 pending rows, with their descriptions, into
    // KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO.
    scalar(db, "SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(scalar(db, recorded).toInt(), 2);
    EXPECT_EQ(
        scalar(db, "SELECT DESCRICAO_ERRO FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO WHERE CHAVE = '11'").toString(),
        QStringLiteral("Centro de custo inativo"));

    // Clearing removes only this session's pending rows, so of the 3 the OUTRO row stays.
    scalar(db, "SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    EXPECT_EQ(scalar(db, pending).toInt(), 1) << "another session's inconsistencies stay";
    // Recording again adds nothing, so the count stays at 2.
    scalar(db, "SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
    EXPECT_EQ(scalar(db, recorded).toInt(), 2) << "nothing left to record after the reset";
}

TEST_F(ServerFunctionsTest, AccountingRowsBelongToTheConnectionThatMadeThem)
{
    // Two desktops under one account: each records, reads and clears only its own inconsistencies.
    QSqlDatabase other = connect();
    // Both connections insert under the same user 'KOBRI'; CHAVE names the connection that made
    // the row.
    const QString pendingRow = "INSERT INTO KOBRI_FIS__INCONSISTENCIA_PENDENTE (USUARIO, CODIGO_EMPRESA, CHAVE, "
                               "DESCRICAO_ERRO) VALUES ('KOBRI', 1, ?, 'Conta contábil não encontrada')";
    scalar(db, pendingRow, {QStringLiteral("deste")});
    scalar(other, pendingRow, {QStringLiteral("do outro")});
    const QString record = "SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()";
    // group_concat over no rows is null, which the other connection's isNull checks rely on.
    const QString recorded = "SELECT group_concat(CHAVE) FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO";
    const QString pending = "SELECT group_concat(CHAVE) FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE";

    scalar(db, record);
    EXPECT_EQ(scalar(db, recorded).toString(), QStringLiteral("deste"));
    EXPECT_TRUE(scalar(other, recorded).isNull()) << "the other desktop sees no foreign row";

    // The other connection clears its pending rows and deletes every recorded row it sees; db's
    // rows in both tables must survive this.
    scalar(other, "SELECT KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    scalar(other, "DELETE FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO");
    EXPECT_EQ(scalar(db, pending).toString(), QStringLiteral("deste")) << "clearing is per connection";
    EXPECT_EQ(scalar(db, recorded).toString(), QStringLiteral("deste"));
    EXPECT_TRUE(scalar(other, pending).isNull());
}

TEST_F(ServerFunctionsTest, DescriptionsOfVehiclesAndSituations)
{
    // Equipment 1 has type 2 and a description, equipment 2 only a description, and equipment 3
    // neither.
    scalar(db, "INSERT INTO KOBRI_FRO__EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO, DESCRICAO) VALUES "
               "(1, 2, 'VW 24.280'), (2, NULL, 'Scania R450'), (3, NULL, NULL)");
    // With a type, the type's name leads the description ("Truck " here); without one, the
    // description stands alone; with neither, or with no such equipment, the result is null.
    EXPECT_EQ(scalar(db, "SELECT KOBRI_FRO__DESCRICAO_EQUIPAMENTO(1)").toString(), QStringLiteral("Truck VW 24.280"));
    EXPECT_EQ(scalar(db, "SELECT KOBRI_FRO__DESCRICAO_EQUIPAMENTO(2)").toString(), QStringLiteral("Scania R450"));
    EXPECT_TRUE(scalar(db, "SELECT KOBRI_FRO__DESCRICAO_EQUIPAMENTO(3)").isNull());
    EXPECT_TRUE(scalar(db, "SELECT KOBRI_FRO__DESCRICAO_EQUIPAMENTO(99)").isNull());

    // The second argument matches in either letter case ('NF', 'ns', 'NS'), and a null situation
    // gives null.
    EXPECT_EQ(scalar(db, "SELECT KOBRI_NFE__DESCRICAO_SITUACAO('A', 'NF')").toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(scalar(db, "SELECT KOBRI_NFE__DESCRICAO_SITUACAO('C', 'ns')").toString(), QStringLiteral("Cancelada"));
    EXPECT_TRUE(scalar(db, "SELECT KOBRI_NFE__DESCRICAO_SITUACAO(NULL, 'NS')").isNull());
}

TEST_F(ServerFunctionsTest, SessionSettings)
{
    // The default connection's session user; the permission and accounting tests depend on it
    // being KOBRI.
    EXPECT_EQ(scalar(db, "SELECT SYS_CONTEXT('USERENV', 'SESSION_USER')").toString(), QStringLiteral("KOBRI"));
    // Sets the session's date language, which is then read back through SYS_CONTEXT.
    scalar(db, "SELECT KOBRI__SET_NLS_PARAMETERS()");
    EXPECT_EQ(scalar(db, "SELECT SYS_CONTEXT('USERENV', 'NLS_DATE_LANGUAGE')").toString(),
              QStringLiteral("BRAZILIAN PORTUGUESE"));
    // DUAL has one DUMMY column holding 'X'.
    EXPECT_EQ(scalar(db, "SELECT DUMMY FROM DUAL").toString(), QStringLiteral("X"));
}

} // namespace
