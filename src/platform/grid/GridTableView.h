#pragma once

#include <QTableView>

namespace kobri::grid
{

/// The rows area of a grid: a table view that shows the localized "no data" text when it has no rows.
class GridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kobri::grid
