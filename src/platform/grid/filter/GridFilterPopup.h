#pragma once

#include "grid/filter/GridFilter.h"

#include <QFrame>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kobri::grid
{

class ColumnValues;

/**
 * @brief The drop-down list of a column's filter: "(Todos)", "(Vazios)" when some row shows nothing, and the
 * distinct texts the column shows, each with a check box that a click or Space ticks. "OK" (or Enter) applies
 * the ticked values, "Cancelar" (or Esc, or a click elsewhere) leaves the filter as it was, and
 * "(Personalizado...)" asks for a custom condition instead.
 */
class GridFilterPopup : public QFrame
{
    Q_OBJECT
public:
    /// @param current the column's filter in force, if any: its values start ticked (all of them otherwise).
    GridFilterPopup(const ColumnValues& values, const std::optional<ColumnFilter>& current, QWidget* parent = nullptr);

    /// The list's entries, "(Todos)" first.
    QListWidget* list() const { return m_list; }

signals:
    /// The values ticked when OK was pressed; nothing when every value was ticked (the column no longer filters).
    void applied(const std::optional<ColumnFilter>& filter);
    void customRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidgetItem* addEntry(const QString& text, bool ticked);
    void toggle(QListWidgetItem* item);
    bool isTicked(const QListWidgetItem* item) const;
    void setTicked(QListWidgetItem* item, bool ticked);
    void updateAllEntry();
    void apply();

    QListWidget* m_list;
    QListWidgetItem* m_all;
    QListWidgetItem* m_blanks = nullptr;
    QPushButton* m_ok;
};

} // namespace kobri::grid
