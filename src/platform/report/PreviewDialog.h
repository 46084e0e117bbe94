#pragma once

#include "report/PageModel.h"
#include "report/PageRenderer.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace kobri::report
{

/**
 * @brief The modal print preview: one page at a time at a chosen zoom, page navigation (also PgUp, PgDown,
 * Home, End), printing (Ctrl+P) to the printer or PDF file chosen in the print dialog, saving as PDF (Ctrl+S),
 * Esc to close.
 */
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(PageModel model, QWidget* parent = nullptr);

    /// Zoom factors offered, in percent; 100 % shows the paper at its true size on a 96 dpi screen.
    static const QList<int>& zoomLevels();

    /**
     * @brief Shows the preview modally and returns when it closes. With a shown hook installed, the hook
     * gets the window once it is up and the window closes after the hook returns.
     */
    int run();

    using ShownHook = std::function<void(PreviewDialog&)>;
    /// Installs the hook that answers previews (tests); an empty function restores the user.
    static void setShownHook(ShownHook hook);

    const PageModel& model() const { return m_model; }
    int pageIndex() const { return m_page; }
    /// Shows a page (0-based, clamped to the pages there are).
    void showPage(int index);
    void setZoomPercent(int percent);
    /// The page as it is shown now.
    QImage pageImage() const;

private:
    void buildToolBar();
    QAction* addNavigation(const QString& text, const QString& objectName, QKeySequence key,
                           std::function<int()> target);
    void refresh();
    void printAll();
    void saveAsPdf();

    PageModel m_model;
    PageRenderer m_renderer;
    int m_page = 0;
    int m_zoom = 100;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QList<QAction*> m_backActions;
    QList<QAction*> m_forwardActions;
};

} // namespace kobri::report
