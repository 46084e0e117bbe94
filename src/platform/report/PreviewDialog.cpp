/*
 * Shows a page model one page at a time as an image painted at 96 dpi times the zoom, with toolbar
 * actions to move between pages, zoom, print and save as PDF. Every change of page or zoom goes
 * through refresh, which updates the page label, enables the back and forward actions and repaints
 * the image. run starts the modal loop; when the process-wide shown hook is set, it is called from
 * a zero-delay timer once the loop runs, and the dialog rejects itself afterwards if still
 * visible.
 */
#include "report/PreviewDialog.h"

#include "report/PdfOutput.h"
#include "report/PrinterOutput.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kobri::report
{

namespace
{

// A function-local static, so the hook exists at first use and is shared by every dialog.
PreviewDialog::ShownHook& shownHook()
{
    static PreviewDialog::ShownHook hook;
    return hook;
}

constexpr double kScreenDpi = 96.0;

} // namespace

PreviewDialog::PreviewDialog(PageModel model, QWidget* parent)
    : QDialog(parent), m_model(std::move(model)), m_renderer(m_model)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Visualização de impressão"));
    setModal(true);
    resize(900, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    layout->setMenuBar(m_toolBar);

    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_pageView->setFrameShape(QFrame::Box);
    auto* scroll = new QScrollArea;
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(m_pageView);
    layout->addWidget(scroll);
    // refresh needs the toolbar widgets and the page view, so it comes last; it shows page 0 at
    // 100 %.
    refresh();
}

const QList<int>& PreviewDialog::zoomLevels()
{
    static const QList<int> levels{50, 75, 100, 150, 200};
    return levels;
}

void PreviewDialog::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    // Back actions are disabled on the first page and forward actions on the last; each target
    // lambda gives the page to show, and showPage clamps it.
    m_backActions << addNavigation(QStringLiteral("Primeira"), QStringLiteral("firstPage"), Qt::Key_Home,
                                   [] { return 0; });
    m_backActions << addNavigation(QStringLiteral("Anterior"), QStringLiteral("priorPage"), Qt::Key_PageUp,
                                   [this] { return m_page - 1; });
    m_forwardActions << addNavigation(QStringLiteral("Próxima"), QStringLiteral("nextPage"), Qt::Key_PageDown,
                                      [this] { return m_page + 1; });
    m_forwardActions << addNavigation(QStringLiteral("Última"), QStringLiteral("lastPage"), Qt::Key_End,
                                      [this] { return int(m_model.pages.size()) - 1; });
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_toolBar->addWidget(m_pageLabel);
    m_toolBar->addSeparator();

    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    for (int level : zoomLevels())
        m_zoomBox->addItem(QStringLiteral("%1%").arg(level), level);
    // Selects the entry of the starting zoom, 100, which is index 2.
    m_zoomBox->setCurrentIndex(int(zoomLevels().indexOf(m_zoom)));
    ui::bind(m_zoomBox, &QComboBox::activated, this,
             [this](int index) { setZoomPercent(m_zoomBox->itemData(index).toInt()); });
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addSeparator();

    QAction* print = m_toolBar->addAction(QStringLiteral("&Imprimir"));
    print->setObjectName(QStringLiteral("print"));
    print->setShortcut(QKeySequence::Print);
    ui::bind(print, &QAction::triggered, this, [this](bool) { printAll(); });
    QAction* save = m_toolBar->addAction(QStringLiteral("&Salvar"));
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("Salvar em PDF"));
    save->setShortcut(QKeySequence::Save);
    ui::bind(save, &QAction::triggered, this, [this](bool) { saveAsPdf(); });
    QAction* close = m_toolBar->addAction(QStringLiteral("&Fechar"));
    close->setObjectName(QStringLiteral("close"));
    // reject ends the modal loop, so run's exec returns.
    ui::bind(close, &QAction::triggered, this, [this](bool) { reject(); });
}

QAction* PreviewDialog::addNavigation(const QString& text, const QString& objectName, QKeySequence key,
                                      std::function<int()> target)
{
    QAction* action = m_toolBar->addAction(text);
    action->setObjectName(objectName);
    action->setShortcut(key);
    // target is called when the action fires, so "next" uses the page shown at that moment.
    ui::bind(action, &QAction::triggered, this, [this, target](bool) { showPage(target()); });
    return action;
}

int PreviewDialog::run()
{
    if (shownHook()) {
        // A zero-delay timer fires only once exec's event loop runs, so the hook gets a window
        // already shown.
        QTimer::singleShot(0, this, [this] {
            ui::guarded([this] { shownHook()(*this); });
            // A hook that closed the window itself does not get it rejected again.
            if (isVisible())
                reject();
        });
    }
    return exec();
}

void PreviewDialog::setShownHook(ShownHook hook)
{
    shownHook() = std::move(hook);
}

void PreviewDialog::showPage(int index)
{
    // On a 3-page model, showPage(5) shows index 2 and showPage(-1) shows index 0.
    m_page = std::clamp(index, 0, int(m_model.pages.size()) - 1);
    refresh();
}

void PreviewDialog::setZoomPercent(int percent)
{
    m_zoom = percent;
    // A percent that is not among zoomLevels gives index -1 and leaves the box with no selection.
    m_zoomBox->setCurrentIndex(int(zoomLevels().indexOf(percent)));
    refresh();
}

QImage PreviewDialog::pageImage() const
{
    // At 150 % the image is painted at 144 dpi, so an A4 width of 210.079 mm gives round(210.079 /
    // 25.4 × 144) = 1191 pixels.
    const double dpi = kScreenDpi * m_zoom / 100.0;
    const QSize size(qRound(m_model.page.width / 25.4 * dpi), qRound(m_model.page.height / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    // The dots per metre make the image report the same dpi to the renderer, so its millimetre
    // scale matches the image size.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // White paper behind the page, since the renderer draws on a transparent background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_renderer.paint(painter, m_page);
    return image;
}

void PreviewDialog::refresh()
{
    const int count = int(m_model.pages.size());
    m_pageLabel->setText(QStringLiteral(" Página %1 de %2 ").arg(m_page + 1).arg(count));
    for (QAction* action : m_backActions)
        action->setEnabled(m_page > 0);
    for (QAction* action : m_forwardActions)
        action->setEnabled(m_page < count - 1);
    m_pageView->setPixmap(QPixmap::fromImage(pageImage()));
    // The label takes the size of the new pixmap, so the scroll area's range follows the zoom.
    m_pageView->adjustSize();
}

void PreviewDialog::printAll()
{
    // The pages already laid out for the preview are printed as they are; a cancelled dialog gives
    // null and prints nothing.
    if (const std::unique_ptr<QPrinter> printer = choosePrinter(m_model.page, this))
        printPages(m_model, *printer);
}

void PreviewDialog::saveAsPdf()
{
    const QString path = ui::saveFileDialog({.title = QStringLiteral("Salvar"),
                                             .filter = QStringLiteral("Documento PDF (*.pdf)|*.PDF"),
                                             .defaultExtension = QStringLiteral("pdf"),
                                             .overwritePrompt = true});
    // An empty path means the dialog was cancelled; a ReportError from writePdf is not caught
    // here.
    if (!path.isEmpty())
        writePdf(m_model, path);
}

} // namespace kobri::report
