/*
 * ReportLayout turns a report definition and the rows of a pipeline into a PageModel: pages of
 * items placed in millimetres, with text measured here by the fake measurer. The fixture lays out
 * the inconsistency report; a test may edit definition before calling layOut, and some tests build
 * a small definition of their own. The tests cover positions, autosizing, header and footer on
 * each page, bands that stretch for multi-line text, page breaks, and errors for bad fields.
 */
#include "report/ReportLayout.h"
#include "FakeMeasurer.h"
#include "LayoutHelpers.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

using namespace kobri::report;
using namespace kobri::report::test;

namespace
{

// The page of the report: header from the top margin, footer ending at the bottom margin.
constexpr double kLeft = 6.35;
constexpr double kDetailTop = 6.35 + 38.1;
constexpr double kFooterTop = 296.863 - 19.05 - 5.027;
constexpr double kLineHeight = 8 * 0.45; // of the fake measurer at 8 pt
// (272.786 - 44.45) / 3.704 = 61.6, so 61 whole one-line bands fit on a page.
constexpr int kRowsPerPage = 61;         // 3.704 mm bands between kDetailTop and kFooterTop

const QDate kToday(2026, 12, 16);

class ReportLayoutTest : public testing::Test
{
protected:
    // Takes the pipeline by value and lays out the current definition, so edits a test makes to
    // definition beforehand take effect.
    PageModel layOut(TablePipeline data) { return ReportLayout(definition, measurer).run(data, kToday); }

    // Fails at once if the counts differ, so the loop never indexes past either vector.
    static void expectTops(const std::vector<const PlacedItem*>& items, const std::vector<double>& expected)
    {
        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_NEAR(items[i]->rect.top(), expected[i], 1e-9) << "line " << i;
    }

    ReportDefinition definition = inconsistencyReport();
    FakeMeasurer measurer;
};

void expectRect(const QRectF& actual, const QRectF& expected, const std::string& what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

// Each rectangle is kLeft plus the item's offset, and an autosized text is 0.2 mm per point per
// character. The title has 38 characters at 14 pt, so it is 106.4 mm wide; it is right-aligned, so
// its left edge is its right anchor minus that width. Fixed boxes such as pplbEmpresa keep their
// defined width. The description takes one 3.6 mm line, not the 3.704 mm band.
TEST_F(ReportLayoutTest, PlacesItemsAtTheirPositionsInMillimetres)
{
    definition.item("pplbEmpresa").text = "KOBRI ALIMENTOS";
    const PageModel model = layOut(records(1));
    ASSERT_EQ(model.pages.size(), 1u);
    const ReportPage& page = model.pages[0];
    const double chars9 = 9 * 0.2; // width of one character at 9 pt
    const double titleWidth = 38 * 14 * 0.2;
    struct Expected {
        const PlacedItem* item;
        QRectF rect;
    } cases[] = {
        // autosized labels keep their anchor: the left edge, or the right edge when right-aligned
        {withText(page, "Relação Inconsistências Contabilização"),
         {kLeft + 99.748 + 97.102 - titleWidth, 6.35 + 11.377, titleWidth, 5.821}},
        {withText(page, "Empresa:"), {kLeft + 0.794, 6.35 + 20.638, 8 * chars9, 3.969}},
        {named(model, page, "pplbEmpresa")[0], {kLeft + 15.610, 6.35 + 20.638, 113.242, 3.969}},
        {named(model, page, "pplbPeriodo")[0], {kLeft + 15.610, 6.35 + 25.400, 67.733, 3.969}},
        {named(model, page, "CODIGO_EMPRESA")[0], {kLeft + 0.529, kDetailTop, 11.113, 3.704}},
        {named(model, page, "DOCUMENTO")[0], {kLeft + 86.519, kDetailTop, 20.638, 3.704}},
        {named(model, page, "DESCRICAO_ERRO")[0], {kLeft + 107.950, kDetailTop, 85.461, kLineHeight}},
        {withText(page, "Emissão:"), {kLeft + 138.377, kFooterTop + 0.529, 8 * chars9, 3.969}},
        {named(model, page, "data")[0], {kLeft + 153.723, kFooterTop + 0.529, 10 * chars9, 3.969}},
        {named(model, page, "pagina")[0], {kLeft + 194.998 + 1.852 - chars9, kFooterTop + 0.529, chars9, 3.969}},
    };
    for (const Expected& c : cases) {
        ASSERT_NE(c.item, nullptr);
        expectRect(c.item->rect, c.rect, c.item->text.toStdString());
    }
    EXPECT_EQ(named(model, page, "pplbEmpresa")[0]->text, "KOBRI ALIMENTOS");
}

TEST_F(ReportLayoutTest, LinesKeepTheirBoxAndWeight)
{
    // Even with no records, the header, the caption and the footer draw four lines, each of weight
    // 0.75.
    const PageModel model = layOut(records(0));
    std::vector<QRectF> lines;
    for (const PlacedItem& item : model.pages[0].items) {
        if (model.styleOf(item).kind == ItemKind::Line) {
            lines.push_back(item.rect);
            EXPECT_DOUBLE_EQ(model.styleOf(item).lineWeight, 0.75);
        }
    }
    ASSERT_EQ(lines.size(), 4u);
    expectRect(lines[0], {kLeft + 0.265, 6.35 + 18.256, 202.142, 1.058}, "header line");
    expectRect(lines[1], {kLeft, 6.35 + 32.808, 202.142, 0.265}, "caption line above");
    expectRect(lines[2], {kLeft, 6.35 + 37.306, 202.142, 0.265}, "caption line below");
    expectRect(lines[3], {kLeft, kFooterTop, 202.142, 1.058}, "footer line");
}

TEST_F(ReportLayoutTest, HeaderAndFooterOnEveryPageWithItsNumber)
{
    // 11 × 61 + 1 = 672 records fill eleven pages and put one record on a twelfth.
    const PageModel model = layOut(records(11 * kRowsPerPage + 1));
    ASSERT_EQ(model.pages.size(), 12u);
    for (const ReportPage& page : model.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_NE(withText(page, "Relação Inconsistências Contabilização"), nullptr);
        EXPECT_NE(withText(page, "Descrição"), nullptr);
        EXPECT_NE(withText(page, "Pag.:"), nullptr);
        EXPECT_EQ(named(model, page, "data")[0]->text, "16/12/2026");
        const PlacedItem* number = named(model, page, "pagina")[0];
        // The page's index in the vector, plus one, is the number it prints.
        EXPECT_EQ(number->text, QString::number(&page - &model.pages[0] + 1));
        EXPECT_NEAR(number->rect.right(), kLeft + 194.998 + 1.852, 1e-9) << "grows to the left";
        const auto rows = named(model, page, "CODIGO_EMPRESA");
        EXPECT_EQ(rows.size(), page.number < 12 ? size_t(kRowsPerPage) : 1u);
        EXPECT_NEAR(rows.front()->rect.top(), kDetailTop, 1e-9);
        EXPECT_LE(rows.back()->rect.top() + 3.704, kFooterTop + 1e-9);
    }
    // The second page begins with record 61, right after the first page's rows 0 to 60.
    EXPECT_EQ(named(model, model.pages[1], "DOCUMENTO")[0]->text, QStringLiteral("DOC-%1").arg(kRowsPerPage));
}

TEST_F(ReportLayoutTest, DetailStretchesForLongTextAndKeepsEmptyLines)
{
    TablePipeline data(inconsistencyColumns());
    // 53 characters of 1.6 mm fit in the 85.461 mm box
    const QString first = QString(30, u'a') + u' ' + QString(20, u'b') + u' ' + QString(10, u'c');
    data.addRow(record(0, first + "\n\nConta 4.1.01 sem centro de custo"));
    data.addRow(record(1));
    const PageModel model = layOut(std::move(data));

    const auto lines = named(model, model.pages[0], "DESCRICAO_ERRO");
    QStringList texts;
    for (const PlacedItem* line : lines)
        texts << line->text;
    // At 1.6 mm per character, 53 characters fit in 85.461 mm. The 30 a's, a space and the 20 b's
    // make 51 and stay together; adding a space and the 10 c's would make 62, so the c's open a
    // second line. The empty paragraph is kept as a line of its own.
    EXPECT_EQ(texts, QStringList({QString(30, u'a') + u' ' + QString(20, u'b'), QString(10, u'c'), "",
                                  "Conta 4.1.01 sem centro de custo", "Conta contábil inexistente"}));
    const double t = kDetailTop;
    const double h = kLineHeight;
    // Each description line sits 3.6 mm below the one before, and record 1's description comes
    // four lines down, after the stretched band.
    expectTops(lines, {t, t + h, t + 2 * h, t + 3 * h, t + 4 * h});
    // the next record starts below the four lines of the stretched band
    EXPECT_NEAR(named(model, model.pages[0], "CHAVE")[1]->rect.top(), kDetailTop + 4 * kLineHeight, 1e-9);
}

// Each multi-line item stretches the band by its own growth, keeping the room the band had below it.
TEST(ReportLayoutStretch, KeepsTheRoomBelowEachItem)
{
    // A definition built from scratch: a 10 mm detail band with two multi-line fields and no top
    // margin, so the first band starts at 0.
    ReportDefinition definition;
    definition.page.marginTop = 0;
    definition.detail.height = 10;
    const ReportFont font{QStringLiteral("Arial"), 5}; // 1 mm per character, lines of 2.25 mm
    for (auto [field, rect] : {std::pair{"A", QRectF(0, 1, 5, 4)}, std::pair{"B", QRectF(10, 0, 5, 3)}}) {
        definition.detail.items.push_back(ReportItem{
            .kind = ItemKind::MultiLineField, .name = field, .rect = rect, .fieldName = field, .font = font});
    }
    TablePipeline data({"A", "B"});
    // A starts 1 mm down and is 4 mm high, leaving 5 mm of the 10 mm band below it. Its four lines
    // of 2.25 mm make it 9 mm, so it needs 1 + 9 + 5 = 15. B needs 6.75 + 7 = 13.75. The band
    // takes the larger, 15, so the second record starts there, with A at 16 and B at 15.
    data.addRow({"aaaa\nbbbb\ncccc\ndddd", "x\ny\nz"}); // A: 1 + 9 + 5 below; B: 6.75 + 7 below
    data.addRow({"e", "f"});
    const PageModel model = ReportLayout(definition, FakeMeasurer()).run(data, kToday);

    const auto a = named(model, model.pages[0], "A");
    ASSERT_EQ(a.size(), 5u);
    EXPECT_NEAR(a[4]->rect.top(), 15 + 1, 1e-9);
    EXPECT_NEAR(named(model, model.pages[0], "B")[3]->rect.top(), 15, 1e-9);
}

TEST_F(ReportLayoutTest, BandThatDoesNotFitGoesWholeToTheNextPage)
{
    TablePipeline data = records(kRowsPerPage - 1);
    // 60 bands of 3.704 mm use 222.24 of the 228.336 mm between the detail top and the footer,
    // leaving about 6.1 mm. Three lines of 3.6 mm need 10.8 mm, so the whole record moves to page
    // 2.
    data.addRow(record(99, "um\ndois\ntres")); // 10.8 mm, with 6.1 mm left on the page
    const PageModel model = layOut(std::move(data));

    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(named(model, model.pages[0], "DESCRICAO_ERRO").size(), size_t(kRowsPerPage - 1));
    const auto moved = named(model, model.pages[1], "DESCRICAO_ERRO");
    ASSERT_EQ(moved.size(), 3u);
    expectTops(moved, {kDetailTop, kDetailTop + kLineHeight, kDetailTop + 2 * kLineHeight});
    EXPECT_EQ(named(model, model.pages[1], "DOCUMENTO")[0]->text, "DOC-99");
    for (const ReportPage& page : model.pages) {
        EXPECT_NE(withText(page, "Relação Inconsistências Contabilização"), nullptr);
        EXPECT_EQ(named(model, page, "pagina")[0]->text, QString::number(page.number));
    }
}

TEST_F(ReportLayoutTest, BandTallerThanAPageIsSplitBetweenLines)
{
    QStringList paragraphs;
    for (int i = 1; i <= 100; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    TablePipeline data(inconsistencyColumns());
    data.addRow(record(0, paragraphs.join(u'\n')));
    data.addRow(record(1));
    const PageModel model = layOut(std::move(data));

    ASSERT_EQ(model.pages.size(), 2u);
    // 228.336 / 3.6 = 63.4, so 63 description lines fit on page 1. The other 37 go to page 2,
    // followed by record 1's single line: 38 in all.
    const int firstPageLines = int((kFooterTop - kDetailTop) / kLineHeight); // 63
    const auto onFirst = named(model, model.pages[0], "DESCRICAO_ERRO");
    const auto onSecond = named(model, model.pages[1], "DESCRICAO_ERRO");
    ASSERT_EQ(onFirst.size(), size_t(firstPageLines));
    ASSERT_EQ(onSecond.size(), size_t(100 - firstPageLines + 1));
    EXPECT_LE(onFirst.back()->rect.bottom(), kFooterTop);
    EXPECT_EQ(onSecond.front()->text, QStringLiteral("linha %1").arg(firstPageLines + 1));
    EXPECT_NEAR(onSecond.front()->rect.top(), kDetailTop, 1e-9);
    EXPECT_EQ(onSecond.back()->text, "Conta contábil inexistente");
    EXPECT_NEAR(onSecond.back()->rect.top(), kDetailTop + (100 - firstPageLines) * kLineHeight, 1e-9);
    // the one-line fields print once, with the start of the band
    EXPECT_EQ(named(model, model.pages[0], "DOCUMENTO").size(), 1u);
    EXPECT_EQ(named(model, model.pages[1], "DOCUMENTO").size(), 1u);
}

// An empty pipeline still gives page 1, with header, footer and its number, but no detail rows.
TEST_F(ReportLayoutTest, NoRecordsStillPrintOnePageWithHeaderAndFooter)
{
    const PageModel model = layOut(records(0));
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_NE(withText(model.pages[0], "Relação Inconsistências Contabilização"), nullptr);
    EXPECT_EQ(named(model, model.pages[0], "pagina")[0]->text, "1");
    EXPECT_TRUE(named(model, model.pages[0], "CODIGO_EMPRESA").empty());
}

TEST_F(ReportLayoutTest, FieldsMustExistAndBelongToTheDetailBand)
{
    // Points the third detail item at a field the pipeline lacks. Layout must throw ReportError
    // with this message, and the catch rethrows so EXPECT_THROW still sees the exception.
    definition.detail.items[2].fieldName = "CHAVE_X";
    EXPECT_THROW(
        {
            try {
                layOut(records(1));
            } catch (const ReportError& e) {
                EXPECT_EQ(e.message(), "Campo 'CHAVE_X' não encontrado na fonte de dados do relatório.");
                throw;
            }
        },
        ReportError);

    definition = inconsistencyReport();
    // A copy of a detail field placed in the header is also rejected.
    definition.header.items.push_back(definition.detail.items[0]);
    EXPECT_THROW(layOut(records(1)), ReportError);
}

// One label case: the text, left edge and width expected after layout fits the label to its box.
struct CutCase {
    const char* name;
    QString text;
    Qt::Alignment alignment;
    bool autoSize;
    QString expectedText;
    double expectedLeft;
    double expectedWidth;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleLineTextCases : public testing::TestWithParam<CutCase>
{
};

// A box of 10 mm at 5 pt (1 mm per character) at left 20 mm of the band.
TEST_P(SingleLineTextCases, ShowWhatFitsTheBox)
{
    const CutCase& c = GetParam();
    ReportDefinition definition;
    definition.page.marginLeft = 0;
    definition.header.height = 10;
    // The label is the only item, so it is the first placed item; with marginLeft at 0, band and
    // page coordinates agree.
    definition.header.items.push_back(ReportItem{.kind = ItemKind::Label,
                                                 .rect = {20, 0, 10, 3},
                                                 .text = c.text,
                                                 .font = {QStringLiteral("Arial"), 5},
                                                 .alignment = c.alignment,
                                                 .autoSize = c.autoSize});
    TablePipeline none({});
    const PageModel model = ReportLayout(definition, FakeMeasurer()).run(none, kToday);
    const PlacedItem& item = model.pages[0].items[0];
    EXPECT_EQ(item.text, c.expectedText);
    EXPECT_DOUBLE_EQ(item.rect.left(), c.expectedLeft);
    EXPECT_DOUBLE_EQ(item.rect.width(), c.expectedWidth);
}

// At 1 mm per character, twelve characters overflow the 10 mm box. A fixed box keeps the first ten
// when left-aligned and the last ten when right-aligned. Autosized, the box becomes 12 mm wide and
// grows away from its anchor: left-aligned, the left edge stays at 20; right-aligned, the right
// edge stays at 30, so the left is 18; centred, ABCD stays centred on 25 and starts at 23. Line
// breaks become single spaces.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SingleLineTextCases,
    testing::Values(CutCase{"fits", "12345", Qt::AlignLeft, false, "12345", 20, 10},
                    CutCase{"left_keeps_start", "ABCDEFGHIJKL", Qt::AlignLeft, false, "ABCDEFGHIJ", 20, 10},
                    CutCase{"right_keeps_end", "ABCDEFGHIJKL", Qt::AlignRight, false, "CDEFGHIJKL", 20, 10},
                    CutCase{"line_breaks_become_spaces", "ab\r\ncd", Qt::AlignLeft, false, "ab cd", 20, 10},
                    CutCase{"auto_left_grows_right", "ABCDEFGHIJKL", Qt::AlignLeft, true, "ABCDEFGHIJKL", 20, 12},
                    CutCase{"auto_right_grows_left", "ABCDEFGHIJKL", Qt::AlignRight, true, "ABCDEFGHIJKL", 18, 12},
                    CutCase{"auto_centre_keeps_centre", "ABCD", Qt::AlignHCenter, true, "ABCD", 23, 4}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

} // namespace
