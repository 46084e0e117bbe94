/*
 * Builds the preview window: a TextPageView inside a scroll area, under a tool bar of page, zoom,
 * search, print, save and close controls. The search, print and save controls are shown as the
 * settings' preview buttons say. Every page change passes through setCurrentPage(), which clamps
 * the index and refreshes the view and controls. Zoom changes go through the combo box, whose
 * index change resizes the view. run() shows the dialog modally unless setHandler() has installed
 * a handler; then it shows it modelessly and passes it to the handler, which must finish before
 * the dialog is destroyed.
 */
#include "textprint/TextPreviewDialog.h"

#include "textprint/ProgressWindow.h"
#include "textprint/TextPageView.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/PrintDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kobri::textprint
{

namespace
{

// Kept in increasing order so zoomBy() can step through them by index.
const double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

TextPreviewDialog::Handler& handler()
{
    // A function-local static, so it is created on first use and shared by every dialog.
    static TextPreviewDialog::Handler instance;
    return instance;
}

} // namespace

void TextPreviewDialog::setHandler(Handler value)
{
    handler() = std::move(value);
}

void TextPreviewDialog::run(const TextDocument& document, const OutputTarget& printTarget, QWidget* parent)
{
    TextPreviewDialog dialog(document, printTarget, parent);
    if (handler()) {
        dialog.show();
        dialog.activateWindow();
        // The dialog is a local, so it lives only until the handler returns; the handler must do
        // all its work inside this call.
        handler()(dialog);
        return;
    }
    dialog.exec();
}

TextPreviewDialog::TextPreviewDialog(const TextDocument& document, const OutputTarget& printTarget, QWidget* parent)
    : QDialog(parent), m_document(document), m_printTarget(printTarget)
{
    setObjectName(QStringLiteral("TextPreviewDialog"));
    setWindowTitle(document.settings.title.isEmpty() ? QStringLiteral("Visualização da impressão")
                                                     : document.settings.title);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    m_view = new TextPageView(m_document);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    buildToolBar(bar);
    addShortcuts();
    // The combo box sits at index 0 after filling, so choosing 1.0 changes its index and the
    // change signal sets the view's zoom.
    setZoom(1.0);
    // The page label and buttons exist only after buildToolBar, so the first page is set last.
    setCurrentPage(0);
    resize(1100, 700);
}

QToolButton* TextPreviewDialog::addButton(QHBoxLayout* bar, const QString& name, const QString& text,
                                          const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void TextPreviewDialog::buildToolBar(QHBoxLayout* bar)
{
    m_first = addButton(bar, QStringLiteral("firstPage"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    m_previous = addButton(bar, QStringLiteral("previousPage"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(m_pageLabel);
    m_next = addButton(bar, QStringLiteral("nextPage"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    m_last = addButton(bar, QStringLiteral("lastPage"), QStringLiteral(">|"), QStringLiteral("Última página"));
    ui::bind(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    // Out-of-range indices, such as previous on page 0, are clamped by setCurrentPage, not here.
    ui::bind(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(m_page - 1); });
    ui::bind(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(m_page + 1); });
    ui::bind(m_last, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount() - 1); });

    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    for (double step : kZoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(int(step * 100)), step);
    bar->addWidget(m_zoom);
    // Bound after the items are added, so filling the box does not set a zoom before the dialog
    // chooses one.
    ui::bind(m_zoom, &QComboBox::currentIndexChanged, this,
             [this](int index) { m_view->setZoom(m_zoom->itemData(index).toDouble()); });

    const PreviewButtons& buttons = m_document.settings.previewButtons;
    m_searchText = new QLineEdit;
    m_searchText->setObjectName(QStringLiteral("searchText"));
    m_searchText->setPlaceholderText(QStringLiteral("Localizar"));
    m_searchText->setVisible(buttons.search);
    bar->addWidget(m_searchText);
    QToolButton* find = addButton(bar, QStringLiteral("searchButton"), QStringLiteral("Localizar"),
                                  QStringLiteral("Localizar o texto (Enter)"));
    find->setVisible(buttons.search);
    // Enter in the field and the button run the same search, so each repeat steps on to the next
    // match.
    ui::bind(find, &QToolButton::clicked, this, [this] { search(m_searchText->text()); });
    ui::bind(m_searchText, &QLineEdit::returnPressed, this, [this] { search(m_searchText->text()); });
    bar->addStretch(1);

    QToolButton* printButton =
        addButton(bar, QStringLiteral("printButton"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    printButton->setVisible(buttons.print);
    ui::bind(printButton, &QToolButton::clicked, this, [this] { print(); });
    QToolButton* saveButton =
        addButton(bar, QStringLiteral("saveButton"), QStringLiteral("Salvar"), QStringLiteral("Salvar em arquivo"));
    saveButton->setVisible(buttons.save);
    ui::bind(saveButton, &QToolButton::clicked, this, [this] { save(); });
    QToolButton* closeButton =
        addButton(bar, QStringLiteral("closeButton"), QStringLiteral("Fechar"), QStringLiteral("Fechar (Esc)"));
    ui::bind(closeButton, &QToolButton::clicked, this, [this] { reject(); });
}

void TextPreviewDialog::addShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        ui::bind(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setCurrentPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setCurrentPage(pageCount() - 1); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomBy(1); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomBy(-1); });
    shortcut(QKeySequence::Find, [this] { m_searchText->setFocus(); });
}

void TextPreviewDialog::setCurrentPage(int index)
{
    // Out-of-range requests, such as next on the last page, land on the nearest page.
    m_page = std::clamp(index, 0, pageCount() - 1);
    m_view->setPage(m_page);
    updatePageControls();
}

void TextPreviewDialog::updatePageControls()
{
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < pageCount() - 1);
    m_last->setEnabled(m_page < pageCount() - 1);
}

double TextPreviewDialog::zoom() const
{
    return m_view->zoom();
}

void TextPreviewDialog::setZoom(double zoom)
{
    // Picks the step closest to the requested factor; on a tie min_element keeps the first,
    // smaller step. Example: 1.1 becomes 1.0.
    const auto* nearest = std::min_element(std::begin(kZoomSteps), std::end(kZoomSteps), [zoom](double a, double b) {
        return std::abs(a - zoom) < std::abs(b - zoom);
    });
    const int index = int(nearest - std::begin(kZoomSteps));
    // Setting the current index again emits no change signal, so the view is zoomed directly in
    // that case.
    if (m_zoom->currentIndex() == index)
        m_view->setZoom(*nearest);
    else
        m_zoom->setCurrentIndex(index);
}

void TextPreviewDialog::zoomBy(int steps)
{
    // Clamped to the ends of the list, so zooming past 300% or below 50% leaves the zoom as it is.
    m_zoom->setCurrentIndex(std::clamp(m_zoom->currentIndex() + steps, 0, m_zoom->count() - 1));
}

bool TextPreviewDialog::search(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A search continues after the last match only while its page is still shown; after moving
    // elsewhere it starts at the top of the current page, with item -1.
    const TextPosition from = m_lastMatch.page == m_page ? m_lastMatch : TextPosition{m_page, -1};
    const std::optional<TextPosition> match = m_document.find(text, from);
    // The highlight marks every item containing the text, not only the match, and a failed search
    // clears it.
    m_view->setHighlight(match ? text : QString());
    if (!match) {
        ui::messageDlg(QStringLiteral("Texto não encontrado."), ui::MsgKind::Information, ui::mbOK);
        return false;
    }
    m_lastMatch = *match;
    setCurrentPage(match->page);
    // Scrolls to the top of the page, horizontally centred, not to the matching item itself.
    m_scroll->ensureVisible(int(m_view->width() / 2), 0);
    return true;
}

void TextPreviewDialog::print()
{
    // The progress window lives for the whole output call, because its callback refers to it.
    ProgressWindow progress(windowTitle(), m_document.settings.showProgress);
    if (m_printTarget.kind != OutputKind::Printer) {
        TextOutput::write(m_document, m_printTarget, progress.callback());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, m_document.settings.copies));
    printer.setDocName(windowTitle());
    if (!m_printTarget.path.isEmpty())
        printer.setPrinterName(m_printTarget.path);
    // Prints only when the dialog is accepted; cancelling prints nothing.
    if (ui::printDialog(printer, this))
        TextOutput::print(m_document, printer, progress.callback());
}

void TextPreviewDialog::save()
{
    ui::SaveFileRequest request;
    request.title = QStringLiteral("Salvar");
    request.filter = QStringLiteral("Documento PDF (*.pdf)|*.PDF|Impressora matricial ESC/P (*.prn)|*.PRN|"
                                    "Texto (*.txt)|*.TXT|Itens em JSON (*.json)|*.JSON");
    request.defaultExtension = QStringLiteral("pdf");
    request.overwritePrompt = true;
    const QString path = ui::saveFileDialog(request);
    if (path.isEmpty())
        return;
    ProgressWindow progress(windowTitle(), m_document.settings.showProgress);
    // fromPath picks the format from the chosen file's extension and throws for one it does not
    // know.
    TextOutput::write(m_document, OutputTarget::fromPath(path), progress.callback());
}

} // namespace kobri::textprint
