/*
 * Drop-down of check entries for one column's value filter: "(All)" in row 0, a blanks entry when
 * the column has blank rows, then each distinct shown text. Ticks start from the current value
 * filter, or all are ticked when there is none or it is a condition. Clicks and Space go through
 * toggle, which calls updateAllEntry to keep the "(All)" tri-state and the OK button in step.
 * apply turns the ticks into a ColumnFilter, or nothing when all are ticked, and closes the popup.
 * The popup is deleted on close.
 */
#include "grid/filter/GridFilterPopup.h"

#include "grid/Localizer.h"
#include "grid/filter/ColumnValues.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace kobri::grid
{

namespace
{

QPushButton* button(GridText text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(Localizer::instance().text(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

GridFilterPopup::GridFilterPopup(const ColumnValues& values, const std::optional<ColumnFilter>& current,
                                 QWidget* parent)
    : QFrame(parent, Qt::Popup), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("GridFilterPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_list->setObjectName(QStringLiteral("Lst_Valores"));
    const Localizer& texts = Localizer::instance();
    // Only a value-list filter preselects entries; a condition filter or no filter starts with
    // everything ticked.
    const bool byValues = current && !current->condition;
    const QSet<QString> chosen = byValues ? QSet<QString>(current->shownValues.begin(), current->shownValues.end())
                                          : QSet<QString>();
    // "(All)" starts ticked and updateAllEntry, called below, corrects it to partial or unticked.
    m_all = addEntry(texts.text(GridText::FilterAll), true);
    if (values.hasBlanks())
        m_blanks = addEntry(texts.text(GridText::FilterBlanks), !byValues || current->blanks);
    for (const QString& text : values.shownTexts())
        addEntry(text, !byValues || chosen.contains(text));
    // Row 0 is made current so Space works at once without a click.
    m_list->setCurrentRow(0);
    m_list->installEventFilter(this);

    QPushButton* custom = button(GridText::FilterCustom, "B_Personalizado", this);
    m_ok = button(GridText::FilterOk, "B_OK", this);
    QPushButton* cancel = button(GridText::FilterCancel, "B_Cancelar", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(custom);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemClicked, this, &GridFilterPopup::toggle);
    connect(m_ok, &QPushButton::clicked, this, &GridFilterPopup::apply);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(custom, &QPushButton::clicked, this, [this] {
        close();
        emit customRequested();
    });
    updateAllEntry();
    // As tall as its entries, up to a dozen or so.
    const int entries = std::min(m_list->count(), 14);
    // At most 14 rows tall: 20 entries with 18-pixel rows and a 1-pixel frame give 14 × 18 + 2 + 4
    // = 258 pixels, and the rest scroll.
    m_list->setFixedHeight(entries * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth() + 4);
    m_list->setMinimumWidth(std::max(200, m_list->sizeHintForColumn(0) + 40));
    adjustSize();
}

QListWidgetItem* GridFilterPopup::addEntry(const QString& text, bool ticked)
{
    auto* item = new QListWidgetItem(text, m_list);
    // Without ItemIsUserCheckable the list never flips the box itself, so every tick goes through
    // toggle and a click anywhere on the row counts.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setTicked(item, ticked);
    return item;
}

bool GridFilterPopup::isTicked(const QListWidgetItem* item) const
{
    return item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void GridFilterPopup::setTicked(QListWidgetItem* item, bool ticked)
{
    item->setData(Qt::CheckStateRole, ticked ? Qt::Checked : Qt::Unchecked);
}

void GridFilterPopup::toggle(QListWidgetItem* item)
{
    const bool ticked = !isTicked(item);
    // Ticking "(All)" sets every row, itself included, to its new state.
    if (item == m_all) {
        for (int row = 0; row < m_list->count(); ++row)
            setTicked(m_list->item(row), ticked);
    } else {
        setTicked(item, ticked);
    }
    updateAllEntry();
}

void GridFilterPopup::updateAllEntry()
{
    int ticked = 0;
    // Row 0 is skipped, so the count covers the blanks entry and the texts. With 3 entries and 2
    // ticked, "(All)" is partial and OK enabled; with none ticked, OK is disabled, so no empty
    // list can be applied.
    for (int row = 1; row < m_list->count(); ++row)
        ticked += isTicked(m_list->item(row)) ? 1 : 0;
    const int entries = m_list->count() - 1;
    m_all->setData(Qt::CheckStateRole,
                   ticked == entries ? Qt::Checked : ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    m_ok->setEnabled(ticked > 0);
}

void GridFilterPopup::apply()
{
    // "(All)" is ticked only when every entry is, so the column stops filtering instead of listing
    // every value.
    if (isTicked(m_all)) {
        emit applied(std::nullopt);
    } else {
        QStringList values;
        for (int row = 1; row < m_list->count(); ++row) {
            QListWidgetItem* item = m_list->item(row);
            // The blanks entry becomes the blanks flag, not a value text.
            if (item != m_blanks && isTicked(item))
                values << item->text();
        }
        emit applied(ColumnFilter::ofValues(values, m_blanks && isTicked(m_blanks)));
    }
    close();
}

bool GridFilterPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space toggles the current entry and Enter applies only while OK is enabled; other keys
        // reach the list as usual.
        if (key == Qt::Key_Space && m_list->currentItem()) {
            toggle(m_list->currentItem());
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_ok->isEnabled()) {
            apply();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kobri::grid
