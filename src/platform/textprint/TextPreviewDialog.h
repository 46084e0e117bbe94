#pragma once

#include "textprint/TextDocument.h"
#include "textprint/TextOutput.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace kobri::textprint
{

class TextPageView;

/**
 * @brief The modal preview of a job: its pages at true pitch, page navigation, zoom, search, print and save.
 *
 * Keys: Page Up/Page Down and Ctrl+Home/Ctrl+End move between pages, Ctrl++ and Ctrl+- zoom, Ctrl+F goes to the
 * search field, Esc closes. Print sends the job to the component's output (with a print dialog first for
 * the system printer); save asks for a file and writes it by its extension (.pdf, .prn, .txt, .json).
 */
class TextPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    TextPreviewDialog(const TextDocument& document, const OutputTarget& printTarget, QWidget* parent = nullptr);

    /// Shows the preview modally and returns when it is closed; with a handler set, hands it the open
    /// window instead and returns when the handler does.
    static void run(const TextDocument& document, const OutputTarget& printTarget, QWidget* parent = nullptr);

    /// Replaces the user of the preview (tests, batch runs); an empty function restores the modal window.
    using Handler = std::function<void(TextPreviewDialog& dialog)>;
    static void setHandler(Handler handler);

    const TextDocument& document() const { return m_document; }
    int pageCount() const { return int(m_document.pages.size()); }
    int currentPage() const { return m_page; }
    /// Shows a page, by index from 0, clamped to the job's pages.
    void setCurrentPage(int index);
    double zoom() const;
    void setZoom(double zoom);
    /// Goes to the next item containing the text and marks the matches. @returns false, after telling
    /// the user "Texto não encontrado.", when no item holds it; empty text searches nothing.
    bool search(const QString& text);
    void print();
    void save();

private:
    void buildToolBar(QHBoxLayout* bar);
    QToolButton* addButton(QHBoxLayout* bar, const QString& name, const QString& text, const QString& tip);
    void addShortcuts();
    void zoomBy(int steps);
    void updatePageControls();

    const TextDocument& m_document;
    OutputTarget m_printTarget;
    int m_page = 0;
    TextPosition m_lastMatch;
    TextPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_searchText = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

} // namespace kobri::textprint
