/*
 * Tests hostdb::seed, which fills a host file with generated demo rows according to SeedOptions.
 * Each seeded database gets its own file and connection name, and that name is remembered so
 * TearDown can close and remove it before the base fixture's cleanup. The tests hash rows to show
 * that the output depends only on the options, and run a list of counting queries to show that the
 * demo covers the cases the screens display. A last test compares load counts to show that the
 * first option multiplies the volume.
 */
#include "HostDatabase.h"
#include "HostDbFixture.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace kobri;

namespace
{

// A fixed day keeps every seed, and every hash of it, independent of the clock.
const QDate today(2024, 3, 5);

class SeedTest : public HostDbFixture
{
protected:
    /// A checksum of every row of a few tables, read in key order.
    static QByteArray checksum(QSqlDatabase& db)
    {
        // Rows are read in order of the first column, and each value is hashed as text followed by
        // '|'. The separator keeps adjacent values apart, so "1","23" and "12","3" hash
        // differently.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* table :
             {"KOBRI_VEN__ROMANEIO", "KOBRI_VEN__PEDIDO", "KOBRI_VEN__ITEM_PEDIDO", "KOBRI_MAT__NOTA_SAIDA",
              "KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS", "KOBRI_PEC__FRETE_CTRC", "KOBRI_FIN__CLIENTE"}) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)));
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(q.value(i).toString().toUtf8() + '|');
            }
        }
        return hash.result();
    }

    // The connection name comes from the file, for example "seed-a.db". The file is created on
    // open and then seeded.
    QSqlDatabase seeded(const QString& file, const hostdb::SeedOptions& options)
    {
        const QString name = QStringLiteral("seed-%1").arg(file);
        QSqlDatabase db = hostdb::open(path(file), QStringLiteral("KOBRI"), name, true);
        m_names << name;
        hostdb::seed(db, options);
        return db;
    }

    // These seeded connections are closed and removed first, then the base fixture removes the
    // ones it opened itself.
    void TearDown() override
    {
        for (const QString& n : std::as_const(m_names)) {
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
        HostDbFixture::TearDown();
    }

    QStringList m_names;
};

// Two seeds with equal options must hash equally. Moving the day by one must change the rows, so
// the day feeds the generation.
TEST_F(SeedTest, SameInputsGiveTheSameRows)
{
    QSqlDatabase a = seeded("a.db", {1, today, false});
    QSqlDatabase b = seeded("b.db", {1, today, false});
    QSqlDatabase c = seeded("c.db", {1, today.addDays(1), false});
    const QByteArray first = checksum(a);
    EXPECT_EQ(first, checksum(b));
    EXPECT_NE(first, checksum(c));
}

// Each query returns a count, or a comparison that SQLite gives as 0 or 1. Every result must be
// above 0, so a check written as "COUNT(*) = 0" passes only when it holds. The cash check counts
// distinct values of TIPO = 'AV' and needs 2, meaning both true and false occur.
TEST_F(SeedTest, DemoDataCoversWhatTheFeaturesShow)
{
    QSqlDatabase db = seeded("demo.db", {1, today, false});
    const struct {
        const char* what;
        const char* sql;
    } checks[] = {
        {"loads on today",
         "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO WHERE DATA >= '2024-03-05' AND DATA < '2024-03-06'"},
        {"loads of the year only",
         "SELECT COUNT(*) = 0 FROM KOBRI_VEN__ROMANEIO WHERE DATA < '2023-03-07' OR DATA >= '2024-03-06'"},
        {"a few thousand loads", "SELECT COUNT(*) BETWEEN 2000 AND 5000 FROM KOBRI_VEN__ROMANEIO"},
        {"own fleet and third parties",
         "SELECT COUNT(DISTINCT TIPO_TRANSPORTE) = 2 FROM KOBRI_VEN__ROMANEIO WHERE TIPO_TRANSPORTE IS NOT NULL"},
        {"loads without vehicle", "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO WHERE CODIGO_VEICULO IS NULL"},
        {"vehicles unknown to the fleet register",
         "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO R WHERE CODIGO_VEICULO IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM KOBRI_FRO__EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO)"},
        {"vehicles without capacity", "SELECT COUNT(*) FROM KOBRI_FRO__EQUIPAMENTO WHERE CAPACIDADE_CARGA IS NULL"},
        {"loads without orders",
         "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO R WHERE NOT EXISTS "
         "(SELECT 1 FROM KOBRI_VEN__PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"},
        {"cancelled orders", "SELECT COUNT(*) FROM KOBRI_VEN__PEDIDO WHERE SITUACAO = 'C'"},
        {"cancelled invoices", "SELECT COUNT(*) FROM KOBRI_MAT__NOTA_SAIDA WHERE SITUACAO = 'C'"},
        {"products sold by the box", "SELECT COUNT(*) FROM KOBRI_VEN__ITEM_PEDIDO I JOIN KOBRI_VEN__PRODUTO P "
                                     "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE P.QUANTIDADE_CAIXA > 1"},
        {"freight bills covering several invoices",
         "SELECT COUNT(*) FROM (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS "
         "WHERE TIPO = 'N' GROUP BY 1 HAVING COUNT(*) > 1)"},
        {"cancelled model 57 freight bills",
         "SELECT COUNT(*) FROM KOBRI_MAT__NOTA_ENTRADA N JOIN KOBRI_FIS__MODELO_DOCUMENTO_EFD M "
         "ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD WHERE M.CODIGO = '57' AND N.SITUACAO = 'C'"},
        {"road freight bills from rural properties",
         "SELECT COUNT(*) FROM KOBRI_PEC__FRETE_CTRC WHERE PROPRIEDADE_RURAL_REMETENTE = 1"},
        {"consignees", "SELECT COUNT(*) FROM KOBRI_PEC__FRETE_CTRC WHERE ID_ENTIDADE_CONSIGNATARIO IS NOT NULL"},
        {"remarks with CR LF", "SELECT COUNT(*) FROM KOBRI_PEC__FRETE_CTRC WHERE INSTR(OBSERVACAO, char(13, 10)) > 0"},
        {"freight paid in cash and otherwise",
         "SELECT COUNT(DISTINCT EC.TIPO = 'AV') = 2 FROM KOBRI_PEC__FRETE_CTRC F "
         "JOIN KOBRI_FIN__RELACIONAMENTO_TITULO_RECEBER RC ON RC.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA_FRETE "
         "JOIN KOBRI_FIN__TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER "
         "JOIN KOBRI_FIN__ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"},
        {"accented company names", "SELECT COUNT(*) FROM KOBRI_FIS__EMPRESA WHERE RAZAO_SOCIAL LIKE '%ã%'"},
        {"grants for kobri on every company",
         "SELECT COUNT(*) = (SELECT COUNT(*) FROM KOBRI_FIS__EMPRESA) FROM KOBRI__USUARIO_EMPRESA "
         "WHERE USUARIO = 'kobri'"},
        {"empty session table", "SELECT COUNT(*) = 0 FROM KOBRI__KOBRI_SESSION"},
        {"configuration row", "SELECT COUNT(*) = 1 FROM KOBRI__CONFIG_KOBRI WHERE ORDEM_CARREGAMENTO_ROMANEIO = 1"},
    };
    for (const auto& check : checks)
        EXPECT_GT(scalar(db, check.sql).toInt(), 0) << check.what;
}

// The ratio of load counts between scale 2 and scale 1 must lie within 0.2 of 2.
TEST_F(SeedTest, ScaleMultipliesTheVolume)
{
    QSqlDatabase one = seeded("one.db", {1, today, false});
    QSqlDatabase two = seeded("two.db", {2, today, false});
    const QString loads = "SELECT COUNT(*) FROM KOBRI_VEN__ROMANEIO";
    const double ratio = scalar(two, loads).toDouble() / scalar(one, loads).toDouble();
    EXPECT_NEAR(ratio, 2.0, 0.2);
}

} // namespace
