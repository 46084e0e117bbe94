#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace kobri::grid
{

/// The bar under a grid that shows its filter in words, with a button that clears it; hidden without filter.
class GridFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit GridFilterBar(QWidget* parent = nullptr);

    /// Shows the filter's description; an empty text hides the bar.
    void setDescription(const QString& text);
    QString description() const;

signals:
    void clearRequested();

private:
    QToolButton* m_clear;
    QLabel* m_text;
};

} // namespace kobri::grid
