// The server functions give the same results on the embedded file and on the PostgreSQL server of scripts/pg
// (scripts/pg start): the same Oracle statements, run through the database layer as the library runs them, on the
// same rows.
#include "HostDatabase.h"
#include "HostDbFixture.h"
#include "TestServer.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using kobri::db::Connection;
using kobri::db::DbError;
using kobri::db::ParamType;
using kobri::db::ParamValue;

// SetUpTestSuite opens the server database under this name, and each SetUp fetches it again by the
// same name.
const QString serverConnection = QStringLiteral("funcoes-servidor");

/// The fixture's rows, written in Oracle's words so that both engines take the same text.
const char* const fixtureRows =
    "BEGIN "
    "INSERT INTO kobri.usuario_empresa (usuario, codigo_empresa) VALUES ('kobri', 1); "
    "INSERT INTO kobri.usuario_empresa (usuario, codigo_empresa) VALUES ('OUTRO', 2); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (1, 10, 3.5, 10.2); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (2, 10, 2, 0.1); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (3, 10, 1, NULL); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (4, 11, 0.3, 0.1); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (5, 13, 1.125, 2.0001); "
    "INSERT INTO kobri_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, preco_unitario) "
    "VALUES (6, 13, 3, 19.9); "
    "INSERT INTO kobri_fro.equipamento (codigo_equipamento, descricao, codigo_tipo) VALUES (1, 'Volvo FH 540', 3); "
    "INSERT INTO kobri_fro.equipamento (codigo_equipamento, descricao, codigo_tipo) VALUES (2, NULL, 2); "
    "INSERT INTO kobri_fro.equipamento (codigo_equipamento, descricao, codigo_tipo) VALUES (3, NULL, NULL); "
    "INSERT INTO kobri_fro.equipamento (codigo_equipamento, descricao, codigo_tipo) VALUES (4, 'Sprinter', 99); "
    "END;";

// Text parameters bind with ParamType::Text, and numbers with ParamType::Float through number.
ParamValue text(const char* value)
{
    return {ParamType::Text, QString::fromUtf8(value)};
}

ParamValue number(double value)
{
    return {ParamType::Float, value};
}

// The type stays Float but the QVariant is invalid, so the call passes a parameter with no value.
const ParamValue null{ParamType::Float, QVariant()};

// sql is Oracle text with :name parameters, and values gives one entry per parameter in order.
struct Call {
    const char* sql;
    std::vector<ParamValue> values;
};

/// Run in this order on one connection of each engine: the session's company and roles carry from call to call.
const Call calls[] = {
    {"select kobri.permissao_empresa(:e) from dual", {number(1)}},
    {"select kobri.permissao_empresa(:e) from dual", {number(2)}},
    {"select kobri.permissao_empresa(:e) from dual", {null}},
    {"select kobri.permissao_empresa(1.0) from dual", {}},
    {"select kobri_ven.valor_pedido(:p) from dual", {number(10)}},
    {"select kobri_ven.valor_pedido(:p) from dual", {number(11)}},
    {"select kobri_ven.valor_pedido(:p) from dual", {number(13)}},
    {"select kobri_ven.valor_pedido(:p) from dual", {number(12)}},
    {"select kobri_ven.valor_pedido(:p) from dual", {null}},
    {"select codigo_equipamento, substr(kobri_fro.descricao_equipamento(codigo_equipamento), 1, 30) descricao "
     "from kobri_fro.equipamento order by 1",
     {}},
    {"select kobri_fro.descricao_equipamento(99) from dual", {}},
    {"select kobri_nfe.descricao_situacao('A', 'NF'), kobri_nfe.descricao_situacao('N', 'ns'), "
     "kobri_nfe.descricao_situacao('a', 'NF'), kobri_nfe.descricao_situacao(null, 'NS') from dual",
     {}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("ORA-00001: unique constraint (X) violated")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("Erro ao gravar:\nORA-01017: invalid password")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual",
     {text("ORA-20001: Pedido bloqueado\npelo financeiro\nORA-06512: at \"KOBRI.X\", line 3")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("ORA-20002: \nORA-06512: at line 1")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("ORA-99999: sem texto guardado")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("falha sem código")}},
    {"select kobri.pkg_erro.mensagem_erro(:m) from dual", {text("")}},
    {"BEGIN KOBRI.SET_NLS_PARAMETERS; END;", {}},
    {"select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual", {}},
    {"BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;", {number(7)}},
    {"select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual", {}},
    {"BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;", {number(2.5)}},
    {"select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual", {}},
    {"SET ROLE KOBRI_USER IDENTIFIED BY SENHA42", {}},
    {"SET ROLE kobri_user IDENTIFIED BY senha42", {}},
    {"SET ROLE OUTRO_PAPEL IDENTIFIED BY SENHA42", {}},
};

/// Every row of a call as text ("<null>" for null), or the error it raised.
QString outcome(Connection& connection, const Call& call)
{
    // An error becomes text, so matching errors compare equal and an error on one engine against a
    // result on the other compares unequal.
    try {
        const kobri::db::ResultSet result =
            connection.run(kobri::db::parseParams(QString::fromUtf8(call.sql)), call.values);
        QStringList rows;
        for (int r = 0; r < result.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < result.columnCount(); ++c)
                cells << (result.isNull(r, c) ? QStringLiteral("<null>") : result.text(r, c));
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    } catch (const DbError& e) {
        return QStringLiteral("erro: ") + e.message();
    }
}

class ServerFunctionsBothEnginesTest : public HostDbFixture {
protected:
    static void SetUpTestSuite()
    {
        // The server database is set up once per suite with schema, rows and password. Each test's
        // embedded file is new, so SetUp adds the same fixture to it.
        QSqlDatabase server = testserver::openTestDatabase(serverConnection);
        kobri::hostdb::createSchema(server);
        addFixture(server);
    }

    /// The fixture's rows and the role's password.
    static void addFixture(QSqlDatabase& db)
    {
        // These rows give order 10 a NULL price beside two priced items and order 11 a product,
        // 0.3 × 0.1, that binary floating point cannot hold exactly. Order 13 gets four-decimal
        // prices and order 12 gets no items. The equipment rows mix missing descriptions and types
        // with an unknown type code 99.
        Connection::over(db)->run(kobri::db::parseParams(QString::fromUtf8(fixtureRows)), {});
        // SENHA42 is the password the SET ROLE calls use. Two of those calls differ only in letter
        // case, and the third names another role.
        kobri::hostdb::setRolePassword(db, QStringLiteral("KOBRI_USER"), QStringLiteral("SENHA42"));
    }

    void SetUp() override
    {
        // Tests index engines by position: 0 is the embedded file and 1 is the server.
        engines = {connect(), QSqlDatabase::database(serverConnection)};
        addFixture(engines[0]);
    }

    void TearDown() override
    {
        // The QSqlDatabase copies are dropped before the base fixture removes connections, since
        // Qt warns when a connection is removed while copies are still held.
        engines.clear();
        HostDbFixture::TearDown();
    }

    std::vector<QSqlDatabase> engines;
};

TEST_F(ServerFunctionsBothEnginesTest, EveryCallGivesTheSameResultOnBothEngines)
{
    const auto embedded = Connection::over(engines[0]);
    const auto server = Connection::over(engines[1]);
    for (const Call& call : calls)
        EXPECT_EQ(outcome(*server, call).toStdString(), outcome(*embedded, call).toStdString()) << call.sql;
}

TEST_F(ServerFunctionsBothEnginesTest, SysContextGivesTheSameOnBothEngines)
{
    // Outside the statements the dialect writes: called as each engine names it.
    const char* const arguments[] = {"'USERENV', 'SESSION_USER'",      "'userenv', 'current_user'",
                                     "'USERENV', 'NLS_DATE_LANGUAGE'", "'USERENV', 'NLS_DATE_FORMAT'",
                                     "'OUTRO', 'SESSION_USER'",        "'USERENV', 'HOST'"};
    // Each argument list runs as raw SQL on both engines. A failure is reduced to the first ORA-
    // code with five digits in the error text, so only the code must agree, not the wording. A
    // null result becomes "<null>".
    for (const char* call : arguments) {
        QStringList results;
        for (QSqlDatabase& db : engines) {
            QSqlQuery q(db);
            const bool ran = q.exec(QStringLiteral("SELECT SYS_CONTEXT(%1)").arg(QLatin1String(call))) && q.next();
            static const QRegularExpression code(QStringLiteral("ORA-\\d{5}"));
            results << (!ran          ? code.match(q.lastError().databaseText()).captured()
                        : q.isNull(0) ? QStringLiteral("<null>")
                                      : q.value(0).toString());
        }
        EXPECT_EQ(results[1].toStdString(), results[0].toStdString()) << call;
    }
}

// Each connection adds three pending rows tagged with its letter: one for the account, one for
// OUTRO and one with no account. After the first connection records, the test expects it to see
// only its account's row and its no-account row, and the second connection to see none. After the
// second connection records and clears, the first connection's recorded and pending rows must be
// unchanged, and only the second's OUTRO row may still be pending.
TEST_F(ServerFunctionsBothEnginesTest, TwoConnectionsUnderOneAccountKeepTheirOwnInconsistencies)
{
    const char* const pending =
        "BEGIN "
        "INSERT INTO kobri_fis.inconsistencia_pendente (usuario, chave) VALUES ('kobri', '%1-conta'); "
        "INSERT INTO kobri_fis.inconsistencia_pendente (usuario, chave) VALUES ('OUTRO', '%1-outra'); "
        "INSERT INTO kobri_fis.inconsistencia_pendente (usuario, chave) VALUES (NULL, '%1-sem-conta'); "
        "END;";
    const QString record = QStringLiteral("BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const QString clear = QStringLiteral("BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                                         "DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    const Call recorded{"select chave from kobri_fis.inconsistencia_contabilizacao order by chave", {}};
    const Call waiting{"select chave from kobri_fis.inconsistencia_pendente order by chave", {}};
    const auto run = [](Connection& c, const QString& sql) { c.run(kobri::db::parseParams(sql), {}); };
    // The same sequence runs on two connections to one embedded file and on two server
    // connections. The driver name in failure messages shows which pair failed.
    const std::vector<std::pair<QSqlDatabase, QSqlDatabase>> pairs = {
        {connect(), connect()},
        {testserver::openTestDatabase(QStringLiteral("desktop-a")),
         testserver::openTestDatabase(QStringLiteral("desktop-b"))},
    };
    for (const auto& [a, b] : pairs) {
        const auto first = Connection::over(a);
        const auto second = Connection::over(b);
        run(*first, QString::fromUtf8(pending).arg(QStringLiteral("a")));
        run(*second, QString::fromUtf8(pending).arg(QStringLiteral("b")));
        run(*first, record);
        EXPECT_EQ(outcome(*first, recorded).toStdString(), "a-conta\na-sem-conta") << a.driverName().toStdString();
        EXPECT_EQ(outcome(*second, recorded).toStdString(), std::string()) << b.driverName().toStdString();
        run(*second, record);
        run(*second, clear);
        EXPECT_EQ(outcome(*first, recorded).toStdString(), "a-conta\na-sem-conta") << a.driverName().toStdString();
        EXPECT_EQ(outcome(*first, waiting).toStdString(), "a-conta\na-outra\na-sem-conta");
        EXPECT_EQ(outcome(*second, recorded).toStdString(), std::string());
        EXPECT_EQ(outcome(*second, waiting).toStdString(), "b-outra") << b.driverName().toStdString();
    }
}

} // namespace
