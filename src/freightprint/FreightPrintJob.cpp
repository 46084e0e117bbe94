/*
 * Runs one print job with the given layout for the rows selected in the form's grid. It writes the
 * page settings, opens RDprint1, and prints each selected bill through a fresh BillPrinter. It
 * then ends the job and refreshes the list whether or not printing failed. An error caught during
 * printing is held in an exception_ptr and rethrown only after that cleanup.
 */
#include "FreightPrintJob.h"

#include "BillPrinter.h"
#include "FreightLayout.h"
#include "TF_Fretes_CTRC.h"
#include "core/Error.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "textprint/TextPrinter.h"
#include "ui/controls/DataGrid.h"

#include <exception>

namespace kobri::freightprint {

void FreightPrintJob::run(TF_Fretes_CTRC* const* form) const
{
    // Both the variable's address and the form it holds are checked before any member is used.
    if (!form || !*form)
        throw Error(QStringLiteral("A tela de fretes CTRC não foi informada para a impressão."));
    auto& settings = (*form)->RDprint1->settings();
    settings.linesPerInch = textprint::LinesPerInch::Seis;
    settings.defaultFont = textprint::FontSize::S17cpp;
    settings.lines = m_layout.pageLines();
    // The line count comes from the layout, while the 140 columns are set the same for every
    // layout.
    settings.columns = 140;

    std::exception_ptr error;
    bool cancelled = false;
    try {
        (*form)->RDprint1->open();
        printSelected(form);
    } catch (const db::StatementCancelled&) {
        error = std::current_exception();
        cancelled = true;
    } catch (...) {
        error = std::current_exception();
    }
    // A job the user stopped is dropped; one that failed still sends the bills made before the fault.
    if (cancelled)
        (*form)->RDprint1->abandon();
    else
        (*form)->RDprint1->close();
    (*form)->AtualizaFretes();
    if (error)
        std::rethrow_exception(error);
}

void FreightPrintJob::printSelected(TF_Fretes_CTRC* const* form) const
{
    const QList<db::Query::Bookmark> selected = (*form)->DBGrid1->selectedBookmarks();
    bool firstBill = true;
    // Each bookmark moves the current row of Q_Fretes, which is the row BillPrinter and the layout
    // read.
    for (const db::Query::Bookmark bookmark : selected) {
        (*form)->Q_Fretes->gotoBookmark(bookmark);
        // A new page comes before every bill but the first, so the job has no blank page at its
        // start.
        if (!firstBill)
            (*form)->RDprint1->newPage();
        firstBill = false;
        BillPrinter bill(**form);
        m_layout.printBill(bill);
    }
}

} // namespace kobri::freightprint
