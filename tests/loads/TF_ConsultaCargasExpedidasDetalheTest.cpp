/*
 * Tests the detail dialog that the consultation screen opens on its current load: which documents
 * it lists and their totals, the order column that follows the configuration, a caption wrapped
 * over two lines, and opening by double-click. Each test arms whenModal before pressing the
 * button, because the dialog runs modally and the click returns only after it closes. The callback
 * copies what the dialog shows into a DetailSeen and then closes it with B_Sair.
 */
#include "TF_ConsultaCargasExpedidasFixture.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "loads/TF_ConsultaCargasExpedidasDetalhe.h"
#include "ui/controls/DBText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QToolButton>

namespace {

/// What the detail screen showed while it was open.
struct DetailSeen {
    bool isCurrent = false;
    QString caption;
    QString romaneio;
    QString orderCaption;
    int orderWidth = 0;
    int rows = 0;
    QString invoiceFooter;
    QString freightFooter;
    QStringList freightCells;
    QString styleSheet;
    int captionRowHeight = 0; ///< the header under its band row
    int lineHeight = 0;       ///< of the header's font
    int orderCaptionAdvance = 0;
};

class ConsultaCargasExpedidasDetalhe : public ConsultaScreenTest {
protected:
    ConsultaCargasExpedidasDetalhe()
    {
        // Load 1 weighs 500 and load 3 weighs 200; only load 3 gets invoices, so its detail lists
        // two rows.
        addLoad(1, 500);
        addLoad(3, 200);
        // Load 3: two invoices covered by one freight bill of 300,00.
        db.addInvoice(31, 30, 3);
        db.addInvoice(32, 30, 3, {{"VALOR_TOTAL", 1234.56}});
        db.addFreightBill(501, 300, {31, 32});
    }

    DetailSeen openDetailOfLoad(TF_ConsultaCargasExpedidas* screen, int romaneio)
    {
        // The detail shows the load under the query's cursor, so that row must be located first.
        EXPECT_TRUE(screen->Qr_Romaneio->locate("SEQUENCIAL_ROMANEIO", romaneio));
        DetailSeen seen;
        whenModal([&](QWidget* modal) {
            auto* detail = qobject_cast<TF_ConsultaCargasExpedidasDetalhe*>(modal);
            ASSERT_NE(detail, nullptr);
            // True when the global detail pointer names this dialog while it is open.
            seen.isCurrent = F_ConsultaCargasExpedidasDetalhe == detail;
            seen.caption = detail->windowTitle();
            seen.romaneio = detail->findChild<kobri::ui::DBText*>("DBTxt_Romaneio")->text();
            const kobri::grid::BandedTableView& grid = *detail->View_NotaSaida;
            seen.orderCaption = grid.column(0).caption;
            seen.orderWidth = grid.columnWidth(0);
            seen.rows = grid.rowCount();
            seen.invoiceFooter = grid.footerText(grid.columnIndex("View_NotaSaidaVALOR_TOTAL"));
            const int freight = grid.columnIndex("View_NotaSaidaVALOR_TOTAL_CTE");
            seen.freightFooter = grid.footerText(freight);
            for (int row = 0; row < seen.rows; ++row)
                seen.freightCells << grid.displayText(row, freight);
            seen.styleSheet = grid.styles().name;
            const kobri::grid::BandedHeaderView& header = *grid.header();
            seen.captionRowHeight = header.height() - header.bandHeight();
            seen.lineHeight = header.fontMetrics().height();
            seen.orderCaptionAdvance = header.fontMetrics().horizontalAdvance(seen.orderCaption);
            detail->B_Sair->click();
        });
        screen->b_detalhe->click();
        return seen;
    }
};

TEST_F(ConsultaCargasExpedidasDetalhe, ShowsTheDocumentsOfTheCurrentLoadWithTheirTotals)
{
    TF_ConsultaCargasExpedidas* screen = showScreen();
    const DetailSeen seen = openDetailOfLoad(screen, 3);

    EXPECT_TRUE(seen.isCurrent);
    EXPECT_EQ(seen.caption, "Detalhes Documentos Cargas Expedidas");
    EXPECT_EQ(seen.romaneio, "3");
    EXPECT_EQ(seen.rows, 2);
    // The invoice footer sums both invoices, including the 1.234,56 set in the fixture.
    EXPECT_EQ(seen.invoiceFooter, "2.234,56");
    // The freight bill shows on both invoices but counts once.
    EXPECT_EQ(seen.freightCells, QStringList({"300,00", "300,00"}));
    EXPECT_EQ(seen.freightFooter, "300,00");
    EXPECT_EQ(seen.styleSheet, "Default2");

    // The dialog goes through deferred deletion; once those events are flushed, the global pointer
    // must be null again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(F_ConsultaCargasExpedidasDetalhe, nullptr);
}

TEST_F(ConsultaCargasExpedidasDetalhe, OrderColumnFollowsTheConfiguration)
{
    struct Case {
        QVariant value;
        const char* caption;
        int width;
    };
    // A configured 1 gives the loading-order caption at width 100; 0 and NULL both give the
    // shipping caption at width 70.
    const Case cases[] = {{1, "Ordem Carregamento", 100}, {0, "Ordem Embarque", 70}, {{}, "Ordem Embarque", 70}};
    TF_ConsultaCargasExpedidas* screen = showScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The same screen is reused for every case, so each opening of the detail must read the
        // configuration anew.
        db.exec("UPDATE KOBRI__CONFIG_KOBRI SET ORDEM_CARREGAMENTO_ROMANEIO = ?", {c.value});
        const DetailSeen seen = openDetailOfLoad(screen, 3);
        EXPECT_EQ(seen.orderCaption, c.caption);
        EXPECT_EQ(seen.orderWidth, c.width);
        EXPECT_EQ(seen.rows, 2);
    }
}

TEST_F(ConsultaCargasExpedidasDetalhe, ACaptionWiderThanItsColumnShowsWholeOnTwoLines)
{
    db.exec("UPDATE KOBRI__CONFIG_KOBRI SET ORDEM_CARREGAMENTO_ROMANEIO = 1");
    const DetailSeen seen = openDetailOfLoad(showScreen(), 3);
    ASSERT_EQ(seen.orderCaption, "Ordem Carregamento");
    // Guards the premise: the caption must be wider than its column, or the height check would
    // prove nothing.
    ASSERT_GT(seen.orderCaptionAdvance, seen.orderWidth) << "the caption cannot stand on one line";
    // Shown whole, the caption needs at least two lines of the header font in the row under the
    // band row.
    EXPECT_GE(seen.captionRowHeight, 2 * seen.lineHeight);
}

TEST_F(ConsultaCargasExpedidasDetalhe, DoubleClickOnTheGridOpensTheDetailToo)
{
    TF_ConsultaCargasExpedidas* screen = showScreen();
    ASSERT_TRUE(screen->Qr_Romaneio->locate("SEQUENCIAL_ROMANEIO", 1));
    QString opened;
    whenModal([&](QWidget* modal) {
        opened = modal->findChild<kobri::ui::DBText*>("DBTxt_Romaneio")->text();
        modal->close();
    });
    // Emits the grid's double-click for the current record directly, without simulated mouse
    // events; here the modal is closed with close() rather than with its exit button.
    emit screen->View_Romaneio->doubleClicked(screen->Qr_Romaneio->recNo());
    EXPECT_EQ(opened, "1");
}

} // namespace
