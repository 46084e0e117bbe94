/*
 * Checks the schema that hostdb::open creates in a fresh host file. The tests compare stored
 * columns with the names the library uses and check the declared type of dates. They check that
 * open refuses a missing file without creating it, and refuses a non-database file with a message
 * naming the path. They check that reopening keeps rows and does not duplicate DUAL. Finally they
 * ask the engine for the plan of the load statements: planOf parses Oracle text for parameters,
 * translates it with the SQLite dialect, and prepares it under EXPLAIN QUERY PLAN directly on the
 * connection's sqlite3 handle.
 */
#include "HostDatabase.h"
#include "HostDbFixture.h"
#include "db/DbError.h"
#include "db/ParamParser.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteEmitter.h"
#include "loads/LoadStatements.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

using namespace kobri;

namespace
{

// Adds nothing to HostDbFixture, so it only gives these tests their own suite name.
class SchemaTest : public HostDbFixture
{
};

/// Columns that the library's statements, print layouts and screens name, per stored table or view.
const struct {
    const char* table;
    // The columns are a single space-separated list, split into names when the test runs.
    const char* columns;
} namedColumns[] = {
    {"KOBRI__KOBRI_SESSION", "NAME N_VALUE C_VALUE"},
    {"KOBRI__CONFIG_KOBRI", "ORDEM_CARREGAMENTO_ROMANEIO"},
    {"KOBRI__USUARIO_EMPRESA", "USUARIO CODIGO_EMPRESA"},
    {"KOBRI__ERRO_MENSAGEM", "CODIGO MENSAGEM"},
    {"KOBRI_FIS__EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL CIDADE UF"},
    {"KOBRI_FIS__MODELO_DOCUMENTO_EFD", "ID_MODELO_DOCUMENTO_EFD CODIGO"},
    {"KOBRI_FIS__SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA"},
    {"KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA DATA CHAVE ESPECIE DOCUMENTO DESCRICAO_ERRO"},
    {"KOBRI_FIN__CLIENTE", "CODIGO_CLIENTE RAZAO_SOCIAL UF CGC ENDERECO NUMERO CIDADE BAIRRO CEP INSCRICAO_ESTADUAL "
                           "ENDERECO_COBRANCA NUMERO_COBRANCA CEP_COBRANCA"},
    {"KOBRI_FIN__REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA NOME"},
    {"KOBRI_FIN__CIDADE", "ID_CIDADE DESCRICAO UF"},
    {"KOBRI_FIN__CEP", "CEP CODIGO_CIDADE"},
    {"KOBRI_FIN__ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA TIPO"},
    {"KOBRI_FIN__TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER ID_ESPECIE_COBRANCA"},
    {"KOBRI_FIN__RELACIONAMENTO_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER SEQUENCIAL_NOTA_SAIDA"},
    {"KOBRI_FRO__EQUIPAMENTO", "CODIGO_EQUIPAMENTO NUMERO_PLACA CAPACIDADE_CARGA CODIGO_MARCA CODIGO_TIPO "
                               "CODIGO_MODELO CODIGO_GRUPO CODIGO_PROPRIETARIO"},
    {"KOBRI_FRO__TIPO_FROTA", "CODIGO_TIPO DESCRICAO"},
    {"KOBRI_RH__FUNCIONARIO", "CODIGO_FUNCIONARIO NOME CNH ID_ENTIDADE"},
    {"KOBRI_VEN__ROMANEIO", "SEQUENCIAL_ROMANEIO CODIGO_EMPRESA DATA SEQUENCIAL_TRANSPORTADORA TIPO_TRANSPORTE "
                            "CODIGO_VEICULO PLACA_VEICULO SEQUENCIAL_REGIAO_VENDA KM_FINAL KM_INICIAL FATURADO "
                            "VALOR_FRETE ID_SETOR_ENTREGA CODIGO_MOTORISTA"},
    {"KOBRI_VEN__TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA RAZAO_SOCIAL GERAR_CONHECIMENTO_TRANSPORTE "
                                  "UTILIZA_SISTEMA_MONITORAMENTO ID_ENTIDADE CAPACIDADE_CARGA ENDERECO NUMERO "
                                  "CIDADE CGC TELEFONE"},
    {"KOBRI_VEN__PEDIDO", "SEQUENCIAL_PEDIDO SEQUENCIAL_ROMANEIO CODIGO_CLIENTE SITUACAO DATA_ENTREGA "
                          "ORDEM_CARREGAMENTO"},
    {"KOBRI_VEN__ITEM_PEDIDO", "SEQUENCIAL_PEDIDO SEQUENCIAL_PRODUTO QUANTIDADE QUANTIDADE_PESO QUANTIDADE_FATURAR "
                               "PRECO_UNITARIO MODO_EMBARQUE EXPEDIDO TIPO_UNIDADE_MEDIDA"},
    {"KOBRI_VEN__PRODUTO", "SEQUENCIAL_PRODUTO CODIGO_MATERIAL QUANTIDADE_CAIXA PESO_BRUTO PESO_LIQUIDO VOLUME"},
    {"KOBRI_VEN__SETOR_ENTREGA", "ID_SETOR_ENTREGA"},
    {"KOBRI_VEN__CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO DESCRICAO ID_MODELO_DOCUMENTO_EFD"},
    {"KOBRI_VEN__PARAMETRO_EQUIPAMENTO", "CODIGO_EQUIPAMENTO CODIGO_MOTORISTA"},
    {"KOBRI_VEN__ENTIDADE", "ID_ENTIDADE NOME ENDERECO NUMERO CIDADE UF CPF_CNPJ RG_INSCRICAO FONE"},
    {"KOBRI_VEN__V_ENTIDADE", "ID_ENTIDADE FANTASIA"},
    {"KOBRI_MAT__NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA CODIGO_EMPRESA ESPECIE SERIE NOTA_SAIDA SITUACAO "
                              "SEQUENCIAL_PEDIDO SEQUENCIAL_ROMANEIO SEQUENCIAL_CATEGORIA_PEDIDO CODIGO_CLIENTE "
                              "DATA_EMISSAO DATA_SAIDA VALOR_TOTAL CHAVE_ACESSO_NFE SEQUENCIAL_LANCAMENTO "
                              "TOTAL_PRODUTOS SEQUENCIAL_TRANSPORTADORA ID_NOTA_FISCAL ID_NOTA_FISCAL_REFERENCIA"},
    {"KOBRI_MAT__NOTA_SAIDA_DIVERGENCIA", "SEQUENCIAL_NOTA_SAIDA"},
    {"KOBRI_MAT__NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA ESPECIE SERIE NOTA_ENTRADA DATA_EMISSAO VALOR_TOTAL "
                                "SITUACAO ID_MODELO_DOCUMENTO_EFD"},
    {"KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS", "SEQUENCIAL_NOTA_ENTRADA NOTA_SAIDA_RELACIONADA "
                                           "NP_NUMERO_NOTA_FISCAL_PRODUTOR TIPO"},
    {"KOBRI_NFE__NOTA_FISCAL", "ID_NOTA_FISCAL SITUACAO EMITENTE ID_MODELO_DOCUMENTO_EFD"},
    {"KOBRI_PEC__NATUREZA_CARGA", "ID_NATUREZA_CARGA DESCRICAO"},
    {"KOBRI_PEC__PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL DESCRICAO ENDERECO NUMERO INSCRICAO_PRODUTOR "
                                     "CNPJ_PROPRIEDADE ID_ENTIDADE CEP"},
    {"KOBRI_PEC__FRETE_CTRC",
     "NUMERO_CTRC CODIGO_NATUREZA_OPERACAO DATA_EMISSAO CODIGO_EMPRESA SITUACAO ID_ENTIDADE_REMETENTE "
     "ID_ENTIDADE_DESTINATARIO ID_ENTIDADE_CONSIGNATARIO ID_NATUREZA_CARGA SEQUENCIAL_NOTA_SAIDA ID_CIDADE_PLACA "
     "ID_CIDADE_COLETA ID_CIDADE_ENTREGA SITUACAO_TRIBUTACAO_ICMS TRANSPORTADORA CODIGO_MOTORISTA CODIGO_VEICULO "
     "PROPRIEDADE_RURAL_REMETENTE ID_PROPRIEDADE_REMETENTE ENDERECO_DESTINATARIO CIDADE_DESTINATARIO "
     "UF_DESTINATARIO PROPRIEDADE_RURAL_DESTINATARIO ID_PROPRIEDADE_DESTINATARIO ENDERECO_CONSIGNATARIO "
     "CIDADE_CONSIGNATARIO UF_CONSIGNATARIO QUEMPAGA SEQUENCIAL_NOTA_SAIDA_FRETE QTDE_VOLUMES ESPECIE PESO_FATURA "
     "M3_LITROS TOTAL_FATURA NOTA_SAIDA_TRANSPORTADA PESO_FRETE VALOR_SUBTOTAL VALOR_SEC_CAT VALOR_DESPESAS "
     "VALOR_PEDAGIO VALOR_OUTROS VALOR_TOTAL BASE_CALCULO ALIQUOTA VALOR_ICMS OBSERVACAO PLACA PLACA_CARRETA"},
};

// db.record is empty for an unknown table, so a missing table stops the test. Each missing column
// is reported on its own, naming table and column.
TEST_F(SchemaTest, EveryColumnTheStatementsNameExists)
{
    QSqlDatabase db = connect();
    for (const auto& t : namedColumns) {
        const QSqlRecord record = db.record(QString::fromLatin1(t.table));
        ASSERT_FALSE(record.isEmpty()) << t.table;
        for (const QString& column : QString::fromLatin1(t.columns).split(' '))
            EXPECT_TRUE(record.contains(column)) << t.table << "." << column.toStdString();
    }
}

TEST_F(SchemaTest, DatesAreDeclaredAsDates)
{
    QSqlDatabase db = connect();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT type FROM pragma_table_info('KOBRI_VEN__ROMANEIO') WHERE name = 'DATA'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DATE"));
}

TEST_F(SchemaTest, OpenRefusesWhatIsNotADatabase)
{
    // With create set to false, a missing path throws DbError. It must leave no file behind and no
    // connection registered under "missing".
    EXPECT_THROW(hostdb::open(path("missing.db"), "KOBRI", "missing", false), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(path("missing.db"))) << "a failed open creates no file";
    EXPECT_FALSE(QSqlDatabase::contains("missing"));

    // A 4096-byte run of 'x' has no SQLite header. Even with create set to true, open must throw
    // with the path in its message and leave "notes" unregistered.
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    try {
        hostdb::open(path("notes.txt"), "KOBRI", "notes", true);
        ADD_FAILURE() << "a text file opened as a database";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(path("notes.txt"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QSqlDatabase::contains("notes"));
}

// The inner scope ends the first handle before a second connection opens the same file under a new
// name. Company 7 must still be there, and DUAL must still hold exactly one row.
TEST_F(SchemaTest, ReopeningKeepsTheData)
{
    {
        QSqlDatabase db = connect();
        scalar(db, "INSERT INTO KOBRI_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Frigorífico Ômega')");
    }
    QSqlDatabase again = connect();
    EXPECT_EQ(scalar(again, "SELECT RAZAO_SOCIAL FROM KOBRI_FIS__EMPRESA WHERE CODIGO_EMPRESA = 7").toString(),
              QStringLiteral("Frigorífico Ômega"));
    EXPECT_EQ(scalar(again, "SELECT COUNT(*) FROM DUAL").toInt(), 1) << "the schema is created once";
}

/// The steps of the engine's plan for a statement written for Oracle, as the adapter translates it.
QStringList planOf(QSqlDatabase& db, const QStringList& oracleLines)
{
    // parseParams gives the numbered form of the statement. translateForSqlite returns a list, of
    // which only the first statement is explained.
    const db::ParsedSql parsed = db::parseParams(oracleLines.join(QLatin1Char('\n')));
    const QByteArray sql =
        "EXPLAIN QUERY PLAN " + db::dialect::translateForSqlite(parsed.numbered).constFirst().toUtf8();
    // In rows of EXPLAIN QUERY PLAN, column 3 is the detail text of a step, such as "SCAN R" or
    // "SEARCH R USING INDEX …".
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db::sqliteHandle(db), sql.constData(), int(sql.size()), &statement, nullptr),
              SQLITE_OK);
    QStringList steps;
    // If prepare fails, statement stays null, the loop is skipped and the plan is empty.
    // sqlite3_finalize on null does nothing.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return steps;
}

TEST_F(SchemaTest, TheConsultationReadsNoTableOfTheCompanysHistoryWhole)
{
    // A short period must cost what its loads cost, however many years the tables hold: loads, orders, their items
    // and the documents are reached through the period's loads, never scanned.
    QSqlDatabase db = connect();
    const struct {
        const char* statement;
        QStringList plan;
    } statements[] = {
        {"load query", planOf(db, loads::LoadStatements::qrRomaneio())},
        {"documents of a load", planOf(db, loads::LoadStatements::qrNotaSaida())},
    };
    // This matches a step that starts with SCAN followed by one of the listed aliases and then a
    // space or the end. "SCAN R" and "SCAN P USING INDEX x" match, while "SCAN RC" and any SEARCH
    // step do not.
    static const QRegularExpression historyScan(QStringLiteral("^SCAN (R|ROM|P|PD|PE|I|N|NS|ND|NE|NFE)( |$)"));
    for (const auto& s : statements) {
        SCOPED_TRACE(s.statement);
        // An empty plan would pass the filter trivially, so a failed prepare must fail the test
        // here instead.
        ASSERT_FALSE(s.plan.isEmpty());
        EXPECT_TRUE(s.plan.filter(historyScan).isEmpty()) << s.plan.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
