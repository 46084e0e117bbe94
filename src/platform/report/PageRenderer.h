#pragma once

#include "report/PageModel.h"

#include <QFont>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace kobri::report
{

/// The paper of a page setup for a printer or PDF writer: its size, orientation, and no margins.
QPageLayout paperLayout(const PageSetup& page);

/**
 * @brief Draws the pages of a page model: texts in black on no background, lines of their weight.
 * Millimetres become device pixels through the resolution of the painter's device.
 */
class PageRenderer
{
public:
    explicit PageRenderer(const PageModel& model);

    /// Draws one page (0-based) with the painter's origin at the paper's top left corner.
    void paint(QPainter& painter, int pageIndex) const;

    /// Draws every page on a paged device, one sheet per page. @throws ReportError with @p failure when
    /// the device cannot be opened.
    void paintAll(QPagedPaintDevice& device, const QString& failure) const;

private:
    const PageModel& m_model;
    std::vector<QFont> m_fonts; // per style
};

} // namespace kobri::report
