#pragma once

#include "textprint/PageRenderer.h"

#include <QWidget>

namespace kobri::textprint
{

/// Shows one page of a job at a zoom factor, 100% being true size on the screen.
class TextPageView : public QWidget
{
    Q_OBJECT
public:
    explicit TextPageView(const TextDocument& document, QWidget* parent = nullptr);

    void setPage(int index);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// Items containing this text (case-insensitive) are marked; empty text marks none.
    void setHighlight(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale() const;

    const TextDocument& m_document;
    PageRenderer m_renderer;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_highlight;
};

} // namespace kobri::textprint
