// What each layout prints where, read back from the job's JSON dump.
#include "FreightFixture.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/QuorvelLayout.h"
#include "textprint/TextPrinter.h"

#include <gtest/gtest.h>

using kobri::freightprint::DastrineLayout;
using kobri::freightprint::QuorvelLayout;

namespace {

// One placement expected on the first page of a dump, with text and alignment given as C strings
// so they compare against the item's converted QString.
struct Expected {
    int line;
    int column;
    const char* text;
    int pitch;
    const char* align;
};

// Checks that the first page holds as many items as the table has rows, and that each row finds
// exactly one item at its line and start column with the same text, pitch and alignment. The size
// check catches items printed where the table has nothing. Rows are looked up by place, so their
// order in the table does not matter.
void expectPage(const QJsonArray& pages, const std::vector<Expected>& table)
{
    const auto printed = FreightFixture::items(pages, 0);
    EXPECT_EQ(printed.size(), table.size());
    for (const Expected& e : table) {
        const auto at = FreightFixture::itemsAt(pages, 0, e.line, e.column);
        // ASSERT_EQ returns from expectPage on failure, so the rows after a missing or doubled
        // place are not checked.
        ASSERT_EQ(at.size(), 1u) << "line " << e.line << " column " << e.column << " " << e.text;
        EXPECT_EQ(at[0].text.toStdString(), e.text) << "line " << e.line << " column " << e.column;
        EXPECT_EQ(at[0].pitch, e.pitch) << e.text;
        EXPECT_EQ(at[0].align.toStdString(), e.align) << e.text;
    }
}

/// Text of the only item at a place of the first page; empty when none.
QString textAt(const QJsonArray& pages, int line, int column)
{
    const auto at = FreightFixture::itemsAt(pages, 0, line, column);
    // Two items at the same place also give an empty result, so callers cannot tell a doubled
    // place from an empty one.
    return at.size() == 1 ? at[0].text : QString();
}

// Prints only the one selected bill. No error pointer is passed, so an error of the job is raised
// to the test once the dump is read.
QJsonArray printOne(FreightFixture& fixture, const kobri::freightprint::FreightLayout& layout, int number)
{
    fixture.openForm();
    fixture.select({number});
    return fixture.print(layout);
}

} // namespace

// The bill carries only addBill's defaults. Numbers are zero-padded to six digits (1234 gives
// "001234", 777 gives "000777"), and amounts use a decimal comma. Because every item is listed,
// any added or dropped placement fails the count in expectPage.
TEST(DastrineLayout, EveryPlacementOfACompleteBill)
{
    FreightFixture fixture;
    fixture.addBill(1234);
    const QJsonArray pages = printOne(fixture, DastrineLayout(), 1234);
    // A single selected bill must give exactly one page, or the first-page checks below would mean
    // nothing.
    ASSERT_EQ(pages.size(), 1);
    expectPage(pages, {
                          {3, 120, "001234", 17, "L"},
                          {2, 120, "5352", 17, "L"},
                          {4, 120, "05/03/2024", 17, "L"},
                          {8, 12, "Remetente Ltda", 17, "L"},
                          {9, 12, "Rua A 10", 17, "L"},
                          {10, 12, "Campinas", 17, "L"},
                          {10, 60, "SP", 17, "L"},
                          {11, 41, "11.111.111/0001-11", 17, "L"},
                          {11, 12, "111.111.111", 17, "L"},
                          {8, 81, "Destino SA", 17, "L"},
                          {9, 81, "Av B 200", 17, "L"},
                          {10, 81, "Goiania", 17, "L"},
                          {10, 130, "GO", 17, "L"},
                          {11, 110, "22.222.222/0001-22", 17, "L"},
                          {11, 81, "222.222", 17, "L"},
                          {13, 12, "Consig Ltda", 17, "L"},
                          {14, 12, "Rua C 3", 17, "L"},
                          {15, 12, "Santos", 17, "L"},
                          {15, 60, "SP", 17, "L"},
                          {17, 24, "X", 17, "L"},
                          {20, 5, "300,40", 17, "R"},
                          {20, 22, "1100,00", 17, "R"},
                          {20, 39, "0,00", 17, "R"},
                          {20, 52, "0,00", 17, "R"},
                          {20, 61, "45,60", 17, "R"},
                          {20, 71, "12,50", 17, "R"},
                          {20, 87, "1234,50", 17, "R"},
                          {20, 103, "1234,50", 17, "R"},
                          {20, 115, "12,0", 17, "R"},
                          {20, 126, "148,14", 17, "R"},
                          {23, 3, "Carne bovina resfriada", 17, "L"},
                          {23, 25, "12", 17, "L"},
                          {23, 37, "CAIXAS", 17, "L"},
                          {23, 56, "1500,25", 17, "R"},
                          {23, 76, "25000,00", 17, "R"},
                          {25, 3, "000777", 17, "L"},
                          {28, 6, "CARGA REFRIGERADA", 17, "L"},
                      });
    // The job sets the printer's page to 36 lines by 140 columns for this layout.
    const auto& settings = fixture.form()->RDprint1->settings();
    EXPECT_EQ(settings.lines, 36);
    EXPECT_EQ(settings.columns, 140);
}

TEST(QuorvelLayout, EveryPlacementOfACompleteBill)
{
    FreightFixture fixture;
    fixture.addBill(1234);
    const QJsonArray pages = printOne(fixture, QuorvelLayout(), 1234);
    ASSERT_EQ(pages.size(), 1);
    expectPage(pages, {
                          {6, 86, "5352", 10, "L"},
                          {8, 83, "05", 10, "L"},
                          {8, 90, "03", 10, "L"},
                          {8, 97, "2024", 10, "L"},
                          {10, 11, "Remetente Ltda", 10, "L"},
                          {12, 11, "Rua A 10", 10, "L"},
                          {13, 11, "Campinas", 10, "L"},
                          {13, 76, "SP", 10, "L"},
                          {14, 11, "11.111.111/0001-11", 10, "L"},
                          {15, 11, "111.111.111", 10, "L"},
                          {17, 11, "Destino SA", 10, "L"},
                          {19, 11, "Av B 200", 10, "L"},
                          {20, 11, "Goiania", 10, "L"},
                          {20, 76, "GO", 10, "L"},
                          {21, 11, "22.222.222/0001-22", 10, "L"},
                          {22, 11, "222.222", 10, "L"},
                          {24, 12, "X", 10, "L"},
                          {24, 63, "Goiania", 10, "L"},
                          {28, 1, "Carne bovina resfriada", 17, "L"},
                          {28, 29, "12", 10, "L"},
                          {28, 42, "CAIXAS", 10, "L"},
                          {28, 60, "1500,25", 10, "R"},
                          {28, 77, "12,5", 10, "R"},
                          {28, 86, "000777", 10, "L"},
                          {28, 117, "25000,00", 10, "R"},
                          {32, 11, "300,40", 17, "R"},
                          {32, 24, "1100,00", 10, "R"},
                          {32, 43, "12,30", 17, "R"},
                          {32, 54, "45,60", 17, "R"},
                          {32, 63, "78,90", 17, "R"},
                          {32, 72, "12,50", 17, "R"},
                          {32, 83, "1234,50", 10, "R"},
                          {32, 99, "1234,50", 10, "R"},
                          {32, 113, "12,0", 10, "R"},
                          {32, 120, "148,14", 10, "R"},
                          {36, 10, "Transportes Rapidos", 10, "L"},
                          {36, 78, "Joao Motorista", 10, "L"},
                          {37, 10, "Rod X km 5", 10, "L"},
                          {37, 78, "123456789", 10, "L"},
                          {37, 105, "4444", 10, "L"},
                          {38, 10, "Jundiai", 10, "L"},
                          {38, 78, "ABC1D23", 10, "L"},
                          {38, 112, "XYZ9K87", 10, "L"},
                          {39, 10, "44.444.444/0001-44", 10, "L"},
                          {39, 47, "(11) 4000-0000", 10, "L"},
                          {39, 78, "Rio Verde", 10, "L"},
                          {40, 78, "(11) 5555-0000", 10, "L"},
                          {40, 105, "333.333.333-33", 10, "L"},
                          {34, 82, "CARGA REFRIGERADA", 17, "L"},
                      });
    // Only the line count of the page is checked for this layout.
    EXPECT_EQ(fixture.form()->RDprint1->settings().lines, 48);
}

TEST(DastrineLayout, PayerMarkByPaymentKindAndPayer)
{
    struct Case {
        QVariant freightInvoice; // 800 has receivables of kind "BL", 802 of kind "AV", 801 none
        int quemPaga;
        int column;
    } cases[] = {{801, 0, 24}, {QVariant(), 1, 30}, {802, 3, 30}, {800, 0, 50}, {800, 3, 57}};
    for (const Case& c : cases) {
        FreightFixture fixture;
        fixture.addBill(1, {{"SEQUENCIAL_NOTA_SAIDA_FRETE", c.freightInvoice}, {"QUEMPAGA", c.quemPaga}});
        const QJsonArray pages = printOne(fixture, DastrineLayout(), 1);
        EXPECT_EQ(textAt(pages, 17, c.column), "X") << c.freightInvoice.toString().toStdString() << " " << c.quemPaga;
        int marks = 0;
        for (const PrintedItem& item : FreightFixture::items(pages, 0))
            marks += item.line == 17 ? 1 : 0;
        EXPECT_EQ(marks, 1);
    }
}

TEST(QuorvelLayout, PayerMarkByPayer)
{
    for (const auto& [quemPaga, column] : {std::pair{0, 12}, std::pair{1, 24}}) {
        FreightFixture fixture;
        fixture.addBill(1, {{"QUEMPAGA", quemPaga}});
        const QJsonArray pages = printOne(fixture, QuorvelLayout(), 1);
        EXPECT_EQ(textAt(pages, 24, column), "X") << quemPaga;
        EXPECT_TRUE(textAt(pages, 24, column == 12 ? 24 : 12).isEmpty());
    }
}

// The bill's own recipient fields each decide separately whether the property's value is used.
TEST(DastrineLayout, RuralRecipientTakesThePropertyWhereTheBillHasNothing)
{
    FreightFixture fixture;
    // Own address empty but not null: printed empty. Own city null: the property's. Own state typed: wins.
    fixture.addBill(5, {{"PROPRIEDADE_RURAL_DESTINATARIO", 1},
                        {"ID_PROPRIEDADE_DESTINATARIO", 60},
                        {"ENDERECO_DESTINATARIO", ""},
                        {"CIDADE_DESTINATARIO", QVariant()},
                        {"UF_DESTINATARIO", "MT"}});
    const QJsonArray pages = printOne(fixture, DastrineLayout(), 5);
    EXPECT_EQ(textAt(pages, 8, 81), "Destino SA");
    // The empty address leaves no item at all at this place, not an item with empty text.
    EXPECT_TRUE(FreightFixture::itemsAt(pages, 0, 9, 81).empty());
    EXPECT_EQ(textAt(pages, 10, 81), "Rio Verde");
    EXPECT_EQ(textAt(pages, 10, 130), "MT");
    EXPECT_EQ(textAt(pages, 11, 110), "22.222.222/0001-22"); // the property has no CNPJ of its own
    // The property's registration goes to column 80. The entity's registration goes to column 81,
    // which must then stay free.
    EXPECT_EQ(textAt(pages, 11, 80), "PR-123");
    EXPECT_TRUE(FreightFixture::itemsAt(pages, 0, 11, 81).empty());
}

// Three bills, three pages. Flag 1 with property 60 prints the property, flag 2 prints the sender
// entity as if not rural, and flag 1 with property 99, which does not exist, blanks the slots.
TEST(QuorvelLayout, RuralSenderAndFlagsOtherThanOne)
{
    FreightFixture fixture;
    fixture.addBill(1, {{"PROPRIEDADE_RURAL_REMETENTE", 1}, {"ID_PROPRIEDADE_REMETENTE", 60}});
    fixture.addBill(2, {{"PROPRIEDADE_RURAL_REMETENTE", 2}, {"ID_PROPRIEDADE_REMETENTE", 60}});
    fixture.addBill(3, {{"PROPRIEDADE_RURAL_REMETENTE", 1}, {"ID_PROPRIEDADE_REMETENTE", 99}});
    fixture.openForm();
    fixture.select({1, 2, 3});
    const QJsonArray pages = fixture.print(QuorvelLayout());
    ASSERT_EQ(pages.size(), 3);
    struct Slot {
        int line, column;
        const char* rural;
        const char* entity;
    } partySlots[] = {{10, 11, "Remetente Ltda", "Remetente Ltda"},
                      {12, 11, "Fazenda Boa Vista", "Rua A 10"},
                      {13, 11, "Rio Verde", "Campinas"},
                      {13, 76, "GO", "SP"},
                      {14, 11, "22.222.222/0001-22", "11.111.111/0001-11"},
                      {15, 11, "PR-123", "111.111.111"}};
    // Page 0 is bill 1 and page 1 is bill 2, because pages follow the list order of the bills.
    for (const Slot& s : partySlots) {
        const auto rural = FreightFixture::itemsAt(pages, 0, s.line, s.column);
        const auto entity = FreightFixture::itemsAt(pages, 1, s.line, s.column);
        ASSERT_EQ(rural.size(), 1u) << s.rural;
        ASSERT_EQ(entity.size(), 1u) << s.entity;
        EXPECT_EQ(rural[0].text.toStdString(), s.rural);
        EXPECT_EQ(entity[0].text.toStdString(), s.entity);
    }
    // A property that is not found leaves the sender's partySlots empty, the name aside.
    for (const Slot& s : partySlots)
        EXPECT_EQ(FreightFixture::itemsAt(pages, 2, s.line, s.column).size(), s.line == 10 ? 1u : 0u) << s.line;
}

// The expected text matches replacing the breaks first and trimming afterwards. Each "\r\n"
// becomes two blanks, a lone "\n" becomes one, and the leading blanks and trailing " \r\n" go.
TEST(DastrineLayout, RemarkIsTrimmedAndItsLineBreaksBecomeBlanks)
{
    FreightFixture fixture;
    fixture.addBill(1, {{"OBSERVACAO", "  \r\nPRIMEIRA\r\nSEGUNDA\nTERCEIRA \r\n"}});
    const QJsonArray pages = printOne(fixture, DastrineLayout(), 1);
    EXPECT_EQ(textAt(pages, 28, 6), "PRIMEIRA  SEGUNDA TERCEIRA");
}

// Values come through as the list query returns them. The operation code 6.5 keeps its decimal
// point, a transported invoice wider than six digits is printed unpadded, a null
// SEQUENCIAL_NOTA_SAIDA gives "000000", and bill 1234567 prints its full number.
TEST(FreightList, OperationCodeAndNumbersAsTheListGivesThem)
{
    FreightFixture fixture;
    fixture.addBill(1, {{"CODIGO_NATUREZA_OPERACAO", 6.5}, {"NOTA_SAIDA_TRANSPORTADA", 1234567}});
    fixture.addBill(2, {{"CODIGO_NATUREZA_OPERACAO", 5352}, {"SEQUENCIAL_NOTA_SAIDA", QVariant()}});
    fixture.addBill(1234567);
    fixture.openForm();
    fixture.select({1, 2, 1234567});
    const QJsonArray pages = fixture.print(DastrineLayout());
    ASSERT_EQ(pages.size(), 3);
    // at(0) throws when the place is empty, which fails the test instead of reading past the
    // vector.
    EXPECT_EQ(FreightFixture::itemsAt(pages, 0, 2, 120).at(0).text, "6.5");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 0, 25, 3).at(0).text, "1234567");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 1, 2, 120).at(0).text, "5352");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 1, 25, 3).at(0).text, "000000");
    EXPECT_EQ(FreightFixture::itemsAt(pages, 2, 3, 120).at(0).text, "1234567");
}
