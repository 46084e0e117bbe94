/*
 * Tests LoadDocumentsQuery, the document listing of one load, on a fixture load with four orders
 * at loading positions 1, 2, 3 and null. Each order has one invoice of the same number worth 100
 * times that number. A test edits fixture rows or the configuration row, calls run() to reopen the
 * listing for load 1, and reads it back through column() or footerSum(). The cases pin which
 * caption and sort the configured order column gives, how freight bills multiply rows yet count
 * once in the footer, and how cancelled invoices and invoices of an unknown category show.
 */
#include "LoadFixture.h"

#include "grid/FooterSummary.h"
#include "loads/LoadDocumentsQuery.h"

#include <gtest/gtest.h>

using kobri::loads::LoadDocumentsQuery;

namespace
{

/// Load 1 with four orders at loading positions 1, 2, 3 and none, each with one invoice of the same number.
class LoadDocumentsQueryTest : public ::testing::Test
{
protected:
    // Order i takes positions[i - 1], so orders 1 to 4 get positions 1, 2, 3 and null. Invoice i
    // belongs to order i on load 1 with VALOR_TOTAL 100 * i, so the invoices add up to 100 + 200 +
    // 300 + 400 = 1000, the footer total the freight tests expect.
    LoadDocumentsQueryTest()
    {
        db.addLoad(1);
        const QVariant positions[] = {1, 2, 3, QVariant()};
        for (int i = 1; i <= 4; ++i) {
            db.addOrder(i, 1, {{"ORDEM_CARREGAMENTO", positions[i - 1]}});
            db.addInvoice(i, i, 1, {{"VALOR_TOTAL", 100.0 * i}});
        }
    }
    // Opens the listing again on every call, so changes to rows or configuration made between
    // calls show in the new result.
    kobri::db::Query& run()
    {
        m_documents.open(1);
        return m_documents.query();
    }
    // Reads one column of every row as an int in result order, so the list shows the sort as well
    // as the values.
    QList<int> column(const char* name)
    {
        const auto& q = m_documents.query();
        const int field = q.fieldIndex(QString::fromLatin1(name));
        QList<int> values;
        for (int row = 0; row < q.recordCount(); ++row)
            values << q.cell(row, field).toInt();
        return values;
    }
    // Goes through FooterSummary::sumOf, the total a grid footer shows, which for freight bills is
    // not the plain sum of the rows.
    double footerSum(const char* field)
    {
        const auto& q = m_documents.query();
        return kobri::grid::FooterSummary::sumOf(q, q.fieldIndex(QString::fromLatin1(field))).toDouble();
    }

    LoadFixture db;
    LoadDocumentsQuery m_documents;
};

// orderColumnLook picks caption and width from the configuration value: 1, as an int or a double,
// gives the loading caption at width 100; 0, 2 and null all give the shipping caption at width 70.
TEST(OrderColumnLookTest, FollowsTheConfigurationValue)
{
    struct Case {
        QVariant value;
        const char* caption;
        int width;
    };
    const Case cases[] = {
        {1, "Ordem Carregamento", 100}, {1.0, "Ordem Carregamento", 100},   {0, "Ordem Embarque", 70},
        {2, "Ordem Embarque", 70},      {QVariant(), "Ordem Embarque", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const auto look = LoadDocumentsQuery::orderColumnLook(c.value);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.width, c.width);
    }
}

// Value 1 sorts by loading position descending with the null position last (3, 2, 1, 4), and 0
// sorts by invoice. A null value takes the shipping caption yet sorts like 1, so caption and sort
// are decided apart.
TEST_F(LoadDocumentsQueryTest, CaptionAndSortFollowTheConfiguration)
{
    struct Case {
        QVariant value;
        const char* caption;
        QList<int> invoices;
    };
    const Case cases[] = {
        {1, "Ordem Carregamento", {3, 2, 1, 4}},
        {0, "Ordem Embarque", {1, 2, 3, 4}},
        {QVariant(), "Ordem Embarque", {3, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // Each pass rewrites the configuration row before reopening, so a case never sees the
        // setting of the one before.
        db.exec("UPDATE KOBRI__CONFIG_KOBRI SET ORDEM_CARREGAMENTO_ROMANEIO = ?", {c.value});
        EXPECT_EQ(LoadDocumentsQuery::configuredOrderColumnLook().caption, c.caption);
        run();
        EXPECT_EQ(column("SEQUENCIAL_NOTA_SAIDA"), c.invoices);
    }
}

TEST_F(LoadDocumentsQueryTest, ListsNothingWithoutConfigurationRow)
{
    // With no configuration row the caption falls back to the shipping label and the listing
    // returns no rows at all.
    db.exec("DELETE FROM KOBRI__CONFIG_KOBRI");
    EXPECT_EQ(LoadDocumentsQuery::configuredOrderColumnLook().caption, "Ordem Embarque");
    EXPECT_EQ(run().recordCount(), 0);
}

TEST_F(LoadDocumentsQueryTest, FreightBillOnThreeInvoicesCountsOnceInItsFooter)
{
    // One bill of 300 linked to invoices 1 to 3 repeats 300 on each of their rows, and invoice 4
    // has none, giving 300, 300, 300, 0. The bill footer still counts it once, 300, and the
    // invoice footer sums 1000.
    db.addFreightBill(501, 300, {1, 2, 3});
    auto& q = run();
    EXPECT_EQ(q.fieldCount(), 32);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(column("VALOR_TOTAL_CTE"), QList<int>({300, 300, 300, 0}));
    EXPECT_DOUBLE_EQ(footerSum("CTE_VALOR_TOTAL"), 300);
    EXPECT_DOUBLE_EQ(footerSum("VALOR_TOTAL_NOTA"), 1000);
    EXPECT_EQ(q.displayFormat("CTE_VALOR_TOTAL"), "#,###,###,##0.00");
    EXPECT_EQ(q.displayFormat("VALOR_TOTAL"), "#,###,###,##0.00");
}

TEST_F(LoadDocumentsQueryTest, InvoiceWithTwoFreightBillsIsListedAndCountedTwice)
{
    // Two bills on invoice 1 give it two rows, so there are 4 + 1 = 5 rows, the bill footer is 300
    // + 50 = 350, and the invoice footer is 1000 plus invoice 1's 100 again, 1100.
    db.addFreightBill(501, 300, {1});
    db.addFreightBill(502, 50, {1});
    run();
    EXPECT_EQ(m_documents.query().recordCount(), 5);
    EXPECT_DOUBLE_EQ(footerSum("CTE_VALOR_TOTAL"), 350);
    EXPECT_DOUBLE_EQ(footerSum("VALOR_TOTAL_NOTA"), 1100);
}

TEST_F(LoadDocumentsQueryTest, CancelledInvoiceShowsZeroForItselfAndItsFreightBills)
{
    // SITUACAO 'C' marks invoice 2 cancelled; its row must show 0 for its own totals and for its
    // bill, and the status text 'Cancelada'.
    db.exec("UPDATE KOBRI_MAT__NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    db.addFreightBill(501, 300, {2});
    auto& q = run();
    ASSERT_TRUE(q.locate("SEQUENCIAL_NOTA_SAIDA", 2));
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL_CTE").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS_NOTA").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("DESC_SITUACAO").asString(), "Cancelada");
}

TEST_F(LoadDocumentsQueryTest, InvoiceWithUnknownCategoryIsLeftOut)
{
    // Category 99 is not among the fixture's categories, so invoice 3 drops out and the rest keep
    // the position order 2, 1, then 4 with null.
    db.exec("UPDATE KOBRI_MAT__NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    run();
    EXPECT_EQ(column("SEQUENCIAL_NOTA_SAIDA"), QList<int>({2, 1, 4}));
}

} // namespace
