#pragma once

#include "report/ReportFont.h"

#include <QRectF>
#include <QString>

namespace kobri::report
{

enum class ItemKind {
    Label,          ///< fixed text
    DataField,      ///< one line: the text of a field of the current record
    MultiLineField, ///< a field broken into lines between words; stretches its band downwards
    Line,           ///< a horizontal line at the top of its box
    SystemVariable  ///< the current date or the page number
};

enum class SystemVariable { CurrentDate, PageNumber };

/**
 * @brief One item of a band, positioned in millimetres from the band's top left corner.
 *
 * Written with designated initializers, e.g.
 * `ReportItem{.kind = ItemKind::Label, .rect = {0.794, 20.638, 14.023, 3.969}, .text = "Empresa:"}`.
 * Single-line texts wider than a fixed box are cut at the box (on the left when right-aligned); with
 * autoSize the box takes the width of its text, growing away from its alignment edge.
 */
struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;      ///< optional; lets code find the item (e.g. to set a label's text before printing)
    QRectF rect;       ///< mm; for lines the width is the line's length
    QString text;      ///< caption of a label
    QString fieldName; ///< field of the pipeline, for data fields
    SystemVariable variable = SystemVariable::CurrentDate;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;
    double lineWeight = 0.75; ///< points, for lines
};

} // namespace kobri::report
