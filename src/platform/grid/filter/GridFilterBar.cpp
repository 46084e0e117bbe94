/*
 * A bar, hidden until it has a filter to show, that holds the filter's description in a label and
 * a clear button. A click on the button is forwarded as clearRequested, and setDescription both
 * sets the text and shows or hides the bar.
 */
#include "grid/filter/GridFilterBar.h"

#include "grid/Localizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kobri::grid
{

GridFilterBar::GridFilterBar(QWidget* parent)
    : QWidget(parent), m_clear(new QToolButton(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("GridFilterBar"));
    m_clear->setObjectName(QStringLiteral("B_LimparFiltro"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setAutoRaise(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_text->setObjectName(QStringLiteral("Lbl_Filtro"));
    // Plain text, so quoted cell values in the description are never read as rich-text markup.
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(m_clear);
    layout->addWidget(m_text, 1);
    setAutoFillBackground(true);
    connect(m_clear, &QToolButton::clicked, this, &GridFilterBar::clearRequested);
    hide();
}

void GridFilterBar::setDescription(const QString& text)
{
    m_text->setText(text);
    // The tooltip is fetched again on each call, so it follows the localizer's current language.
    m_clear->setToolTip(Localizer::instance().text(GridText::FilterClear));
    setVisible(!text.isEmpty());
}

QString GridFilterBar::description() const
{
    return m_text->text();
}

} // namespace kobri::grid
