/*
 * Builds the database the load query tests run on: the constructor attaches the kobri Database to
 * a host database and seeds master rows, and the add* helpers write the rows each test needs.
 * Every helper starts from a map of default columns, lets merged() apply the caller's overrides,
 * and hands the map to insert(), which builds a parameterised INSERT and runs it through exec() on
 * the host. addFreightBill also writes one link row per related invoice, with ids taken from a
 * counter kept across calls. loadValue and loadNumbers read a query result back by load number.
 */
#include "LoadFixture.h"


#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// Takes row by value and writes every override over it, so an override replaces a default and a
// new key adds a column. A null QVariant keeps the column but stores null, which is how tests
// clear a vehicle, carrier or company.
QVariantMap merged(QVariantMap row, const QVariantMap& overrides)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace

LoadFixture::LoadFixture()
{
    // The Database is attached to the host's handle before any row is written, so the code under
    // test reads the rows the fixture inserts.
    m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
    m_database->attach(m_host.handle());

    // Only company 1 is granted to user KOBRI below; company 2 stays ungranted until a test adds
    // the grant.
    insert(QStringLiteral("KOBRI_FIS__EMPRESA"),
           {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorífico Um"}, {"CIDADE", "Chapecó"}, {"UF", "SC"}});
    insert(QStringLiteral("KOBRI_FIS__EMPRESA"),
           {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "Distribuidora Dois"}, {"CIDADE", "Curitiba"}, {"UF", "PR"}});
    insert(QStringLiteral("KOBRI__USUARIO_EMPRESA"), {{"USUARIO", "KOBRI"}, {"CODIGO_EMPRESA", 1}});
    // Carrier capacities 12000 and 8000 and vehicle 10's 15000 are the capacities the occupancy
    // cases divide by.
    insert(QStringLiteral("KOBRI_VEN__TRANSPORTADORA"),
           {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "Rodo Sul"}, {"CAPACIDADE_CARGA", 12000}});
    insert(QStringLiteral("KOBRI_VEN__TRANSPORTADORA"),
           {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"RAZAO_SOCIAL", "Trans Norte"}, {"CAPACIDADE_CARGA", 8000}});
    insert(QStringLiteral("KOBRI_FRO__EQUIPAMENTO"),
           {{"CODIGO_EQUIPAMENTO", 10}, {"NUMERO_PLACA", "ABC1D23"}, {"CODIGO_TIPO", 2}, {"CAPACIDADE_CARGA", 15000}});
    insert(QStringLiteral("KOBRI_FIN__REGIAO_VENDA"), {{"SEQUENCIAL_REGIAO_VENDA", 1}, {"NOME", "Oeste"}});
    // Three clients in different states, so delivery counts and UF_DO_CLIENTE can tell them apart.
    const std::pair<int, const char*> clients[] = {{100, "SC"}, {101, "PR"}, {102, "RS"}};
    for (const auto& [code, uf] : clients)
        insert(QStringLiteral("KOBRI_FIN__CLIENTE"),
               {{"CODIGO_CLIENTE", code}, {"RAZAO_SOCIAL", QStringLiteral("Cliente %1").arg(code)}, {"UF", uf}});
    // Product 1 packs one per box with net weight 2, so an item of 10 units without a given weight
    // weighs 10 x 2 = 20.
    insert(QStringLiteral("KOBRI_VEN__PRODUTO"), {{"SEQUENCIAL_PRODUTO", 1},
                                                  {"CODIGO_MATERIAL", 1},
                                                  {"QUANTIDADE_CAIXA", 1},
                                                  {"PESO_BRUTO", 2.5},
                                                  {"PESO_LIQUIDO", 2}});
}

LoadFixture::~LoadFixture() = default;

// Columns and values are gathered in one loop over the same key list, so each ? lines up with its
// column. Table and column names go into the SQL text and values are bound. For example {A: 1, B:
// 2} on T gives INSERT INTO T (A,B) VALUES (?,?) with 1 and 2.
void LoadFixture::insert(const QString& table, const QVariantMap& row)
{
    const QStringList columns = row.keys();
    QStringList marks;
    QVariantList values;
    for (const QString& column : columns) {
        marks << QStringLiteral("?");
        values << row.value(column);
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), values);
}

void LoadFixture::exec(const QString& sql, const QVariantList& values)
{
    // Every statement runs on the host connection, not through the attached Database.
    m_host.exec(sql, values);
}

void LoadFixture::addLoad(int romaneio, const QVariantMap& overrides)
{
    // KM_INICIAL 1000 and KM_FINAL 1250 give 250 km driven; VALOR_FRETE 0 leaves the load with no
    // recorded freight unless a test sets it.
    insert(QStringLiteral("KOBRI_VEN__ROMANEIO"), merged({{"SEQUENCIAL_ROMANEIO", romaneio},
                                                          {"CODIGO_EMPRESA", 1},
                                                          {"DATA", "2026-03-10 08:30:00"},
                                                          {"SEQUENCIAL_TRANSPORTADORA", 1},
                                                          {"TIPO_TRANSPORTE", "TE"},
                                                          {"CODIGO_VEICULO", 10},
                                                          {"PLACA_VEICULO", "ABC1D23"},
                                                          {"SEQUENCIAL_REGIAO_VENDA", 1},
                                                          {"KM_INICIAL", 1000},
                                                          {"KM_FINAL", 1250},
                                                          {"VALOR_FRETE", 0}},
                                                         overrides));
}

void LoadFixture::addOrder(int pedido, int romaneio, const QVariantMap& overrides)
{
    // SITUACAO 'A' is the uncancelled default; tests pass 'C' to cancel an order.
    insert(QStringLiteral("KOBRI_VEN__PEDIDO"), merged({{"SEQUENCIAL_PEDIDO", pedido},
                                                        {"CODIGO_EMPRESA", 1},
                                                        {"CODIGO_CLIENTE", 100},
                                                        {"SEQUENCIAL_ROMANEIO", romaneio},
                                                        {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                                        {"SITUACAO", "A"},
                                                        {"DATA_ENTREGA", "2026-03-12 00:00:00"}},
                                                       overrides));
}

void LoadFixture::addItem(int item, int pedido, const QVariantMap& overrides)
{
    // 10 units at 5 each give one item an order value of 50; QUANTIDADE_PESO 0 leaves the weight
    // to the quantity and product rules.
    insert(QStringLiteral("KOBRI_VEN__ITEM_PEDIDO"), merged({{"SEQUENCIAL_ITEM_PEDIDO", item},
                                                             {"SEQUENCIAL_PEDIDO", pedido},
                                                             {"SEQUENCIAL_PRODUTO", 1},
                                                             {"QUANTIDADE", 10},
                                                             {"QUANTIDADE_PESO", 0},
                                                             {"QUANTIDADE_FATURAR", 10},
                                                             {"PRECO_UNITARIO", 5},
                                                             {"TIPO_UNIDADE_MEDIDA", "U"},
                                                             {"MODO_EMBARQUE", "N"},
                                                             {"EXPEDIDO", 1}},
                                                            overrides));
}

void LoadFixture::addInvoice(int nota, int pedido, int romaneio, const QVariantMap& overrides)
{
    // NOTA_SAIDA repeats the sequence number; VALOR_TOTAL 1000 is what load value tests take
    // unless overridden.
    insert(QStringLiteral("KOBRI_MAT__NOTA_SAIDA"), merged({{"SEQUENCIAL_NOTA_SAIDA", nota},
                                                            {"CODIGO_EMPRESA", 1},
                                                            {"ESPECIE", "NF"},
                                                            {"SERIE", "1"},
                                                            {"NOTA_SAIDA", nota},
                                                            {"SITUACAO", "N"},
                                                            {"SEQUENCIAL_PEDIDO", pedido},
                                                            {"SEQUENCIAL_ROMANEIO", romaneio},
                                                            {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                                            {"CODIGO_CLIENTE", 100},
                                                            {"DATA_EMISSAO", "2026-03-10 00:00:00"},
                                                            {"VALOR_TOTAL", 1000},
                                                            {"TOTAL_PRODUTOS", 900}},
                                                           overrides));
}

void LoadFixture::addFreightBill(int cte, double valor, const QVariantList& notas, const QVariantMap& overrides)
{
    // Writes the bill's header row first, then one KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS row of TIPO
    // 'N' per entry of notas; an empty list leaves a bill linked to no invoice.
    insert(QStringLiteral("KOBRI_MAT__NOTA_ENTRADA"), merged({{"SEQUENCIAL_NOTA_ENTRADA", cte},
                                                              {"CODIGO_EMPRESA", 1},
                                                              {"ID_MODELO_DOCUMENTO_EFD", 5},
                                                              {"ESPECIE", "CTE"},
                                                              {"SERIE", "1"},
                                                              {"NOTA_ENTRADA", cte},
                                                              {"DATA_EMISSAO", "2026-03-11 00:00:00"},
                                                              {"VALOR_TOTAL", valor},
                                                              {"SITUACAO", "N"}},
                                                             overrides));
    // m_links is incremented before each insert, so link ids run 1, 2, 3 across every bill of this
    // fixture and never repeat.
    for (const QVariant& nota : notas)
        insert(QStringLiteral("KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS"), {{"ID_NOTA_ENTRADA_DOCUMENTO", ++m_links},
                                                                      {"SEQUENCIAL_NOTA_ENTRADA", cte},
                                                                      {"NOTA_SAIDA_RELACIONADA", nota},
                                                                      {"TIPO", "N"}});
}

QVariant loadValue(kobri::db::Query& q, int romaneio, const QString& column)
{
    // locate moves the query to the load's row, so fieldByName reads that row; when no row matches
    // the result is a null QVariant.
    if (!q.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        return {};
    return q.fieldByName(column).value();
}

QList<int> loadNumbers(const kobri::db::Query& q)
{
    // Lists SEQUENCIAL_ROMANEIO for every row in result order, repeats included, so sort and
    // filter tests compare whole sequences.
    QList<int> numbers;
    const int field = q.fieldIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    for (int row = 0; row < q.recordCount(); ++row)
        numbers << q.cell(row, field).toInt();
    return numbers;
}
