#pragma once

#include "grid/GridStyleSheet.h"

#include <QWidget>
#include <functional>

class QHeaderView;

namespace kobri::grid
{

/**
 * @brief The footer row under a grid's rows: one cell per visible column, aligned with the column header
 * while columns are sized, moved and scrolled.
 */
class GridFooterBar : public QWidget
{
    Q_OBJECT
public:
    /// @param header the column header to follow; @param textOf the footer text of a column (logical index).
    GridFooterBar(QHeaderView* header, std::function<QString(int)> textOf, QWidget* parent = nullptr);

    void setStyle(const CellStyle& style);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* m_header;
    std::function<QString(int)> m_textOf;
    CellStyle m_style;
};

} // namespace kobri::grid
