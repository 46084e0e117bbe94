#pragma once

#include "grid/filter/GridFilter.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kobri::grid
{

/**
 * @brief The custom condition of a column's filter, "Filtro personalizado": an operator (é igual a, é diferente
 * de, é menor que, é maior que, entre, contém, começa com) and the value, or two for "entre", typed or picked
 * from the texts the column shows. OK stays disabled, with a hint, while a value is not a number (or a date) of
 * the column's type.
 */
class GridFilterDialog : public QDialog
{
    Q_OBJECT
public:
    /// @param shown the texts the column shows, offered in the value lists.
    GridFilterDialog(const QString& caption, db::FieldType type, const QStringList& shown,
                     const std::optional<FilterCondition>& current, QWidget* parent = nullptr);

    FilterCondition condition() const;

private:
    void validate();

    db::FieldType m_type;
    QComboBox* m_operator;
    QComboBox* m_value;
    QLabel* m_and;
    QComboBox* m_secondValue;
    QLabel* m_hint;
    QPushButton* m_ok;
};

} // namespace kobri::grid
