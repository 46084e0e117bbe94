/*
 * Tests LoadQuery, the load report over a period, on LoadFixture data. Each test adds loads,
 * orders, items, invoices and freight bills, opens the query with the march() filter or a variant
 * of it, and reads single loads through number() or loadValue() or the whole order through
 * loadNumbers(). The cases fix the column list, the header texts and formats, and how capacity,
 * weight, load value, deliveries and freight are derived. They also cover the rounding of the
 * ratios and their totals, the sort, and which loads the filters and the user's companies let
 * through.
 */
#include "LoadFixture.h"

#include "db/DateTime.h"
#include "loads/LoadQuery.h"

#include <QDate>
#include <gtest/gtest.h>

using kobri::loads::LoadFilter;
using kobri::loads::LoadQuery;

namespace
{

double ole(int y, int m, int d)
{
    // Turns a calendar day into the OLE date double that LoadFilter takes for its date bounds.
    return kobri::db::toOleDate(QDate(y, m, d));
}

/// March 2026 of company 1, all carriers and vehicles.
LoadFilter march(double empresa = 1)
{
    // Carrier and vehicle keep their default values; march(0) drops the company filter, as the
    // visibility and exclusion tests use.
    LoadFilter f;
    f.codigoEmpresa = empresa;
    f.dataInicial = ole(2026, 3, 1);
    f.dataFinal = ole(2026, 3, 31);
    return f;
}

class LoadQueryTest : public ::testing::Test
{
protected:
    kobri::db::Query& run(const LoadFilter& filter = march())
    {
        // Calls open() every time, so each call builds a fresh result for the given filter, unlike
        // refresh() in the last test.
        m_loads.open(filter);
        return m_loads.query();
    }
    double number(int romaneio, const char* column)
    {
        // Reads through loadValue, so a load missing from the result reads as null and then 0.
        return loadValue(m_loads.query(), romaneio, QString::fromLatin1(column)).toDouble();
    }
    /// A load with one order of client 100 whose single item weighs @p peso (given weight).
    void simpleLoad(int romaneio, double peso = 0, const QVariantMap& load = {})
    {
        // The order is romaneio * 10 and the item romaneio * 100, so several simple loads never
        // clash; with peso 0 no item is written.
        db.addLoad(romaneio, load);
        db.addOrder(romaneio * 10, romaneio);
        if (peso > 0)
            db.addItem(romaneio * 100, romaneio * 10, {{"QUANTIDADE_PESO", peso}});
    }

    LoadFixture db;
    LoadQuery m_loads;
};

TEST_F(LoadQueryTest, ReturnsTheFortyTwoColumnsInOrder)
{
    simpleLoad(1, 50);
    // The list is compared whole, so adding, dropping or moving any column fails this test.
    const QStringList expected = {"SEQUENCIAL_ROMANEIO",
                                  "DATA",
                                  "DATA_ENTREGA",
                                  "MES_ANO",
                                  "MES_ANO_EXTENSO",
                                  "CODIGO_EMPRESA",
                                  "UNIDADE_ORIGEM",
                                  "DESTINO_REGIAO_VENDA",
                                  "SEQUENCIAL_REGIAO_VENDA",
                                  "REGIAO_VENDA_DESCRICAO",
                                  "DESCRICAO_REGIAO_VENDA",
                                  "UF_DO_CLIENTE",
                                  "TIPO_TRANSPORTE",
                                  "DESCRICAO_TIPO_TRANSPORTE",
                                  "SEQUENCIAL_TRANSPORTADORA",
                                  "RAZAO_SOCIAL_TRANSPORTADORA",
                                  "DESCRICAO_TRANSPORTADORA",
                                  "CODIGO_VEICULO",
                                  "PLACA_VEICULO",
                                  "CODIGO_EQUIPAMENTO",
                                  "CODIGO_MARCA",
                                  "CODIGO_TIPO",
                                  "DESCRICAO_VEICULO",
                                  "CODIGO_MODELO",
                                  "CODIGO_GRUPO",
                                  "CODIGO_PROPRIETARIO",
                                  "CAPACIDADE_CARGA",
                                  "PESO_BRUTO",
                                  "PERCENTUAL_OCUPACAO",
                                  "KM_RODADO",
                                  "TOTAL_ENTREGA",
                                  "KM_ROTA",
                                  "VALOR_CARGA",
                                  "VALOR_FRETE",
                                  "VALOR_PAGO_CTE",
                                  "DIFERENCA",
                                  "PERCENTUAL_FRETE",
                                  "TOTAL_PERCENTUAL_FRETE",
                                  "CUSTO_FRETE",
                                  "TOTAL_CUSTO_FRETE",
                                  "CUSTO_FRETE_TON",
                                  "TOTAL_CUSTO_FRETE_TON"};
    QStringList names;
    for (const auto& column : run().columns())
        names << column.name;
    EXPECT_EQ(names, expected);
}

TEST_F(LoadQueryTest, ShowsTheLoadHeaderColumns)
{
    simpleLoad(1, 50);
    auto& q = run();
    ASSERT_EQ(q.recordCount(), 1);
    // KM_RODADO is KM_FINAL minus KM_INICIAL, 1250 - 1000 = 250. Money and weight show two
    // decimals, cost per tonne three, and the percentage has no display format.
    EXPECT_EQ(q.fieldByName("DATA").asString(), "10/03/2026");
    EXPECT_EQ(q.fieldByName("DATA_ENTREGA").asString(), "12/03/2026");
    EXPECT_EQ(q.fieldByName("MES_ANO").asString(), "03/2026");
    EXPECT_EQ(q.fieldByName("MES_ANO_EXTENSO").asString(), "Mar/2026");
    EXPECT_EQ(q.fieldByName("UNIDADE_ORIGEM").asString(), "Chapecó");
    EXPECT_EQ(q.fieldByName("DESCRICAO_REGIAO_VENDA").asString(), "1 - Oeste");
    EXPECT_EQ(q.fieldByName("DESCRICAO_TIPO_TRANSPORTE").asString(), "Terceiros");
    EXPECT_EQ(q.fieldByName("DESCRICAO_TRANSPORTADORA").asString(), "1 - Rodo Sul");
    EXPECT_EQ(q.fieldByName("DESCRICAO_VEICULO").asString(), "Truck");
    EXPECT_EQ(q.fieldByName("KM_RODADO").asFloat(), 250);
    EXPECT_EQ(q.displayFormat("VALOR_FRETE"), "#,###,###,##0.00");
    EXPECT_EQ(q.displayFormat("PESO_BRUTO"), "#,###,###,##0.00");
    EXPECT_EQ(q.displayFormat("CUSTO_FRETE_TON"), "#,###,###,##0.000");
    EXPECT_EQ(q.displayFormat("PERCENTUAL_FRETE"), "");
}

TEST_F(LoadQueryTest, CapacityComesFromTheVehicleOrTheCarrierByTransportType)
{
    struct Case {
        int romaneio;
        QVariantMap load;
        double weight;
        QVariant capacity;
        double occupancy;
    };
    // Type 'PR' takes the vehicle's capacity: 100 / 15000 = 0.00667, rounded to 0.0067, x 100 =
    // 0.67. Unknown vehicle 99 falls back to carrier 1's 12000, giving 0.83. 'TE' with carrier 2
    // gives 100 / 8000 = 1.25. An unknown type has null capacity and 0 occupancy. 15000 / 12000
    // gives 125, with no cap at 100.
    const Case cases[] = {
        {1, {{"TIPO_TRANSPORTE", "PR"}}, 100, 15000.0, 0.67},                         // registered vehicle
        {2, {{"TIPO_TRANSPORTE", "PR"}, {"CODIGO_VEICULO", 99}}, 100, 12000.0, 0.83}, // unknown vehicle
        {3, {{"TIPO_TRANSPORTE", "TE"}, {"SEQUENCIAL_TRANSPORTADORA", 2}}, 100, 8000.0, 1.25},
        {4, {{"TIPO_TRANSPORTE", "XX"}}, 0, QVariant(), 0},
        {5, {{"TIPO_TRANSPORTE", "TE"}}, 15000, 12000.0, 125}, // heavier than the capacity
    };
    for (const Case& c : cases)
        simpleLoad(c.romaneio, c.weight, c.load);
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.romaneio);
        const QVariant capacity = loadValue(m_loads.query(), c.romaneio, "CAPACIDADE_CARGA");
        EXPECT_EQ(capacity.isNull(), c.capacity.isNull());
        EXPECT_DOUBLE_EQ(capacity.toDouble(), c.capacity.toDouble());
        EXPECT_NEAR(number(c.romaneio, "PERCENTUAL_OCUPACAO"), c.occupancy, 1e-9); // ratio rounded, then x 100
    }
    // The unknown type's description falls back to 'Próprio' while its capacity stays null.
    EXPECT_EQ(loadValue(m_loads.query(), 4, "DESCRICAO_TIPO_TRANSPORTE").toString(), "Próprio");
}

TEST_F(LoadQueryTest, WeighsSingleUnitItemsByGivenWeightOrQuantity)
{
    struct Case {
        int romaneio;
        QVariantMap item;
        double weight;
    };
    // A given weight counts shipped or not. Mode 'L' weighs 0 when shipped and the quantity 30
    // when unshipped with unit 'P'. Without a given weight it is 10 x 2 = 20. EXPEDIDO 2, nothing
    // to invoice, or a null weight all give 0, so a null weight is not treated like 0.
    const Case cases[] = {
        {1, {{"QUANTIDADE_PESO", 7}, {"EXPEDIDO", 1}}, 7},
        {2, {{"QUANTIDADE_PESO", 7}, {"EXPEDIDO", 0}}, 7},
        {3, {{"MODO_EMBARQUE", "L"}, {"EXPEDIDO", 1}}, 0},
        {4, {{"MODO_EMBARQUE", "L"}, {"EXPEDIDO", 0}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE", 30}}, 30},
        {5, {{"EXPEDIDO", 1}}, 20}, // 10 units x net weight 2
        {6, {{"EXPEDIDO", 0}}, 20},
        {7, {{"EXPEDIDO", 2}, {"QUANTIDADE_PESO", 7}}, 0},
        {8, {{"QUANTIDADE_PESO", 7}, {"QUANTIDADE_FATURAR", 0}}, 0},
        {9, {{"QUANTIDADE_PESO", QVariant()}}, 0},
    };
    for (const Case& c : cases) {
        db.addLoad(c.romaneio);
        db.addOrder(c.romaneio * 10, c.romaneio);
        db.addItem(c.romaneio * 100, c.romaneio * 10, c.item);
    }
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.romaneio);
        EXPECT_DOUBLE_EQ(number(c.romaneio, "PESO_BRUTO"), c.weight);
    }
}

TEST_F(LoadQueryTest, WeighsBoxedProductsByWholeBoxesAndRemainingUnits)
{
    // 26 units of a product packed by 4 whose unit product weighs 10: 6 boxes (60) and 2 units (5).
    db.insert("KOBRI_VEN__PRODUTO", {{"SEQUENCIAL_PRODUTO", 2},
                                     {"CODIGO_MATERIAL", 7},
                                     {"QUANTIDADE_CAIXA", 4},
                                     {"PESO_BRUTO", 40},
                                     {"PESO_LIQUIDO", 38}});
    db.insert("KOBRI_VEN__PRODUTO", {{"SEQUENCIAL_PRODUTO", 3},
                                     {"CODIGO_MATERIAL", 7},
                                     {"QUANTIDADE_CAIXA", 1},
                                     {"PESO_BRUTO", 10},
                                     {"PESO_LIQUIDO", 9}});
    // The expected 72 is 7 from this item plus 65 from the boxed item; product 3 shares material 7
    // with product 2 as its one-per-box form.
    simpleLoad(1, 7);
    db.addItem(2, 10, {{"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE", 26}, {"QUANTIDADE_FATURAR", 26}});
    run();
    EXPECT_DOUBLE_EQ(number(1, "PESO_BRUTO"), 72);
}

TEST_F(LoadQueryTest, CancelledOrdersAddValueAndDeliveriesButNoWeight)
{
    simpleLoad(1, 5);
    db.addInvoice(1, 10, 1);
    // The cancelled order adds no weight, so the weight stays 5. Its value 4 x 25 = 100 joins
    // invoice 1's 1000 for 1100, and its client 101 makes a second delivery.
    db.addOrder(11, 1, {{"SITUACAO", "C"}, {"CODIGO_CLIENTE", 101}});
    db.addItem(2, 11, {{"QUANTIDADE_PESO", 100}, {"QUANTIDADE", 4}, {"PRECO_UNITARIO", 25}});
    run();
    EXPECT_DOUBLE_EQ(number(1, "PESO_BRUTO"), 5);
    EXPECT_DOUBLE_EQ(number(1, "VALOR_CARGA"), 1100);
    EXPECT_DOUBLE_EQ(number(1, "TOTAL_ENTREGA"), 2);
}

TEST_F(LoadQueryTest, LoadValueTakesTheInvoiceUnlessCancelledOrEmpty)
{
    struct Case {
        int romaneio;
        bool invoice;
        QVariantMap invoiceColumns;
        double value;
    };
    // The invoice total wins when present and nonzero. A cancelled invoice gives 0, not the order
    // value, while a zero or null total, or no invoice, falls back to the order's 10 x 5 = 50.
    const Case cases[] = {
        {1, true, {{"VALOR_TOTAL", 1234.56}}, 1234.56},
        {2, true, {{"VALOR_TOTAL", 1234.56}, {"SITUACAO", "C"}}, 0},
        {3, true, {{"VALOR_TOTAL", 0}}, 50}, // order value: 10 x 5.00
        {4, true, {{"VALOR_TOTAL", QVariant()}}, 50},
        {5, false, {}, 50},
    };
    for (const Case& c : cases) {
        simpleLoad(c.romaneio);
        db.addItem(c.romaneio * 100, c.romaneio * 10);
        if (c.invoice)
            db.addInvoice(c.romaneio, c.romaneio * 10, c.romaneio, c.invoiceColumns);
    }
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.romaneio);
        EXPECT_DOUBLE_EQ(number(c.romaneio, "VALOR_CARGA"), c.value);
    }
}

TEST_F(LoadQueryTest, CountsDeliveriesPerClientWithTheInvoicesOfItsCountedOrder)
{
    simpleLoad(1, 5); // client 100, order 10
    db.addInvoice(1, 10, 1);
    db.addOrder(11, 1); // client 100 again
    db.addInvoice(2, 11, 1);
    db.addOrder(12, 1, {{"CODIGO_CLIENTE", 101}}); // no invoice
    db.addOrder(13, 1, {{"CODIGO_CLIENTE", 102}}); // two invoices
    db.addInvoice(3, 13, 1, {{"CODIGO_CLIENTE", 102}});
    db.addInvoice(4, 13, 1, {{"CODIGO_CLIENTE", 102}});
    run();
    // Client 100 counts only order 10's single invoice, client 101's order without an invoice
    // counts 1, and client 102's order counts its two invoices, so 1 + 1 + 2 = 4.
    EXPECT_DOUBLE_EQ(number(1, "TOTAL_ENTREGA"), 4);
    EXPECT_EQ(loadValue(m_loads.query(), 1, "UF_DO_CLIENTE").toString(), "SC");
}

// A client with several orders on a load counts the invoices of its order with the lowest number, whatever order the
// rows were written in and whichever engine runs the statement.
TEST_F(LoadQueryTest, CountsTheDeliveriesOfTheClientsLowestNumberedOrderOnTheLoad)
{
    const struct {
        int romaneio;
        int firstWritten, firstsInvoices;
        int lowest, lowestsInvoices;
    } cases[] = {
        {1, 11, 2, 10, 1},
        {2, 21, 1, 20, 3},
    };
    // Invoice numbers come from one counter over both cases so none repeat; the higher-numbered
    // order is written first to show the choice goes by number.
    int nota = 1;
    for (const auto& c : cases) {
        db.addLoad(c.romaneio);
        for (const auto& [pedido, invoices] :
             {std::pair{c.firstWritten, c.firstsInvoices}, {c.lowest, c.lowestsInvoices}}) {
            db.addOrder(pedido, c.romaneio);
            db.addItem(pedido * 10, pedido);
            for (int i = 0; i < invoices; ++i)
                db.addInvoice(nota++, pedido, c.romaneio);
        }
    }
    run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.romaneio);
        EXPECT_DOUBLE_EQ(number(c.romaneio, "TOTAL_ENTREGA"), c.lowestsInvoices);
    }
}

TEST_F(LoadQueryTest, FreightBillsCountOncePerLoadAndCancelledOnesCountNothing)
{
    simpleLoad(1, 100, {{"VALOR_FRETE", 1000}});
    db.addInvoice(1, 10, 1);
    db.addOrder(11, 1);
    db.addInvoice(2, 11, 1);
    // Only bill 501 counts: 300 once for both invoices. 502 is cancelled, 503 has model 4 and
    // 504's link is TIPO 'C', so they add nothing. The difference is 1000 - 300 = 700.
    db.addFreightBill(501, 300, {1, 2});                                // covers both invoices
    db.addFreightBill(502, 500, {1}, {{"SITUACAO", "C"}});              // cancelled
    db.addFreightBill(503, 200, {2}, {{"ID_MODELO_DOCUMENTO_EFD", 4}}); // an invoice, not a freight bill
    db.addFreightBill(504, 50, {1});
    db.exec("UPDATE KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS SET TIPO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 504");
    run();
    EXPECT_DOUBLE_EQ(number(1, "VALOR_PAGO_CTE"), 300);
    EXPECT_DOUBLE_EQ(number(1, "DIFERENCA"), 700);
}

TEST_F(LoadQueryTest, DifferenceIsZeroWithoutRecordedFreight)
{
    // With VALOR_FRETE 0 the difference, ratio and cost are all 0 rather than being worked out
    // from the bill's 300.
    simpleLoad(1, 100);
    db.addInvoice(1, 10, 1);
    db.addFreightBill(501, 300, {1});
    run();
    EXPECT_DOUBLE_EQ(number(1, "VALOR_PAGO_CTE"), 300);
    EXPECT_DOUBLE_EQ(number(1, "DIFERENCA"), 0);
    EXPECT_DOUBLE_EQ(number(1, "PERCENTUAL_FRETE"), 0);
    EXPECT_DOUBLE_EQ(number(1, "CUSTO_FRETE"), 0);
}

TEST_F(LoadQueryTest, TakesTheLoadFreightOnceWhateverItsNumberOfRows)
{
    // Three orders with one invoice each: three rows of the load, one freight of 1000.
    db.addLoad(1, {{"VALOR_FRETE", 1000}});
    // Each order has its own client and invoice, so the joins give three rows for load 1; freight
    // must stay 1000 rather than 3000, while value is 3 x 1000 and weight 3 x 7 = 21.
    for (int order = 10; order < 13; ++order) {
        db.addOrder(order, 1, {{"CODIGO_CLIENTE", 100 + order - 10}});
        db.addItem(order, order, {{"QUANTIDADE_PESO", 7}});
        db.addInvoice(order, order, 1, {{"CODIGO_CLIENTE", 100 + order - 10}});
    }
    run();
    EXPECT_DOUBLE_EQ(number(1, "VALOR_FRETE"), 1000);
    EXPECT_DOUBLE_EQ(number(1, "VALOR_CARGA"), 3000);
    EXPECT_DOUBLE_EQ(number(1, "DIFERENCA"), 1000);
    EXPECT_NEAR(number(1, "PERCENTUAL_FRETE"), 33.33, 1e-9); // round(0.33333, 4) x 100
    EXPECT_NEAR(number(1, "CUSTO_FRETE"), 47.619, 1e-9);     // 1000 / 21 kg
    EXPECT_NEAR(number(1, "CUSTO_FRETE_TON"), 47619, 1e-7);  // the rounded cost x 1000
}

TEST_F(LoadQueryTest, TotalsAddTheRoundedRatiosOfAllLoads)
{
    // Load 1: 1000 / 21 = 47.619 and 1000 / 3000 gives 33.33. Load 2: 100 / 30 = 3.3333 and 100 /
    // 700 = 0.142857, rounded to 0.1429, x 100 = 14.29. Each total adds the rounded ratios of both
    // loads and shows the same value on every row; per tonne it is 50.9523 x 1000.
    simpleLoad(1, 21, {{"VALOR_FRETE", 1000}});
    db.addInvoice(1, 10, 1, {{"VALOR_TOTAL", 3000}});
    simpleLoad(2, 30, {{"VALOR_FRETE", 100}});
    db.addInvoice(2, 20, 2, {{"VALOR_TOTAL", 700}});
    auto& q = run();
    for (int romaneio : {1, 2}) {
        SCOPED_TRACE(romaneio);
        EXPECT_NEAR(number(romaneio, "TOTAL_CUSTO_FRETE"), 47.619 + 3.3333, 1e-9);
        EXPECT_NEAR(number(romaneio, "TOTAL_CUSTO_FRETE_TON"), 50952.3, 1e-6);
        EXPECT_NEAR(number(romaneio, "TOTAL_PERCENTUAL_FRETE"), 33.33 + 14.29, 1e-9);
    }
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(LoadQueryTest, SortsByDeliveryDateThenLoadDateWithUndeliveredLoadsLast)
{
    simpleLoad(1, 5, {{"DATA", "2026-03-08 10:00:00"}});
    db.exec("UPDATE KOBRI_VEN__PEDIDO SET DATA_ENTREGA = '2026-03-15 00:00:00' WHERE SEQUENCIAL_PEDIDO = 10");
    simpleLoad(2, 5, {{"DATA", "2026-03-09 10:00:00"}});
    db.exec("UPDATE KOBRI_VEN__PEDIDO SET DATA_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 20");
    simpleLoad(3, 5, {{"DATA", "2026-03-07 10:00:00"}});
    simpleLoad(4, 5, {{"DATA", "2026-03-05 10:00:00"}});
    // Loads 4 and 3 share the default delivery date and go by load date, 4 first; load 1's
    // delivery is later, and load 2 with no delivery date comes last.
    EXPECT_EQ(loadNumbers(run()), QList<int>({4, 3, 1, 2}));
}

TEST_F(LoadQueryTest, LeavesOutLoadsWithoutVehicleCarrierCompanyOrOrders)
{
    simpleLoad(1, 5);
    simpleLoad(2, 5, {{"CODIGO_VEICULO", QVariant()}});
    simpleLoad(3, 5, {{"SEQUENCIAL_TRANSPORTADORA", QVariant()}});
    simpleLoad(4, 5, {{"CODIGO_EMPRESA", QVariant()}});
    db.addLoad(5);
    db.addLoad(6);
    db.addOrder(60, 6, {{"CODIGO_CLIENTE", 999}}); // client not registered
    // Loads 2 to 4 lack a vehicle, carrier or company, load 5 has no orders, and load 6's only
    // order names an unregistered client; march(0) keeps the company filter out of it.
    EXPECT_EQ(loadNumbers(run(march(0))), QList<int>({1}));
}

TEST_F(LoadQueryTest, AppliesTheFiltersWithZeroMeaningAll)
{
    simpleLoad(1, 5, {{"DATA", "2026-03-31 23:10:00"}});
    simpleLoad(2, 5, {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"CODIGO_VEICULO", 11}});
    simpleLoad(3, 5, {{"DATA", "2026-04-01 00:00:00"}});
    // Load 1 at 23:10 on the last day is still inside, so the end bound covers the whole day; load
    // 3 on the next day is out. Load 2's unregistered vehicle 11 does not drop it.
    EXPECT_EQ(loadNumbers(run()), QList<int>({2, 1}));
    LoadFilter f = march();
    f.sequencialTransportadora = 2;
    EXPECT_EQ(loadNumbers(run(f)), QList<int>({2}));
    f = march();
    f.codigoVeiculo = 10;
    EXPECT_EQ(loadNumbers(run(f)), QList<int>({1}));
    f = march();
    f.dataInicial = f.dataFinal = ole(2026, 3, 31);
    EXPECT_EQ(loadNumbers(run(f)), QList<int>({1}));
}

TEST_F(LoadQueryTest, ShowsOnlyCompaniesTheUserMaySee)
{
    simpleLoad(1, 5);
    simpleLoad(2, 5, {{"CODIGO_EMPRESA", 2}});
    // Even with no company filter only granted companies show, and asking for company 2 directly
    // gives nothing. A grant added later shows on the next open.
    EXPECT_EQ(loadNumbers(run(march(0))), QList<int>({1}));
    EXPECT_TRUE(loadNumbers(run(march(2))).isEmpty());
    db.insert("KOBRI__USUARIO_EMPRESA", {{"USUARIO", "KOBRI"}, {"CODIGO_EMPRESA", 2}});
    EXPECT_EQ(loadNumbers(run(march(0))), QList<int>({1, 2}));
}

TEST_F(LoadQueryTest, EachSearchOverTheOpenResultBindsItsOwnFilter)
{
    simpleLoad(1, 5);
    simpleLoad(2, 5, {{"SEQUENCIAL_TRANSPORTADORA", 2}});
    // refresh() reruns the open result with the new filter's values, and the display formats stay
    // those of amountFormat() and costFormat().
    m_loads.refresh(march());
    EXPECT_EQ(m_loads.query().recordCount(), 2);
    LoadFilter carrier = march();
    carrier.sequencialTransportadora = 2;
    m_loads.refresh(carrier);
    EXPECT_EQ(loadNumbers(m_loads.query()), QList<int>({2}));
    EXPECT_EQ(m_loads.query().displayFormat("PESO_BRUTO"), LoadQuery::amountFormat());
    EXPECT_EQ(m_loads.query().displayFormat("CUSTO_FRETE_TON"), LoadQuery::costFormat());
}

} // namespace
