/*
 * Dialog that edits one custom condition. It offers an operator list built from the operators
 * table, two editable value lists holding the column's shown texts, and a red hint label. Any
 * change to the operator or to either value text runs validate. validate reads condition(),
 * enables the second value only for Between, enables OK only when isValidCondition accepts the
 * values, and shows the hint once something is typed. The caller reads condition() after the
 * dialog is accepted.
 */
#include "grid/filter/GridFilterDialog.h"

#include "grid/Localizer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobri::grid
{

namespace
{

struct OperatorEntry {
    FilterOperator op;
    GridText text;
};

// The table's order is the order of the operator list. Each entry's item data stores the operator
// as an int, which condition() casts back.
const OperatorEntry operators[] = {
    {FilterOperator::Equal, GridText::FilterEqual},       {FilterOperator::NotEqual, GridText::FilterNotEqual},
    {FilterOperator::Less, GridText::FilterLess},         {FilterOperator::Greater, GridText::FilterGreater},
    {FilterOperator::Between, GridText::FilterBetween},   {FilterOperator::Contains, GridText::FilterContains},
    {FilterOperator::BeginsWith, GridText::FilterBeginsWith},
};

QComboBox* valueBox(const char* name, const QStringList& shown, const QString& value, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // NoInsert keeps typed values out of the list, so it only ever holds the column's own texts.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // no text completed while typing: "1" stays 1, not the first value that begins so
    box->addItems(shown);
    box->setEditText(value);
    box->setMinimumWidth(180);
    return box;
}

} // namespace

GridFilterDialog::GridFilterDialog(const QString& caption, db::FieldType type, const QStringList& shown,
                                   const std::optional<FilterCondition>& current, QWidget* parent)
    : QDialog(parent), m_type(type), m_operator(new QComboBox(this)), m_and(new QLabel(this)),
      m_hint(new QLabel(this))
{
    const Localizer& texts = Localizer::instance();
    // With no current condition, the dialog starts at Equal with empty values.
    const FilterCondition start = current.value_or(FilterCondition{});
    setObjectName(QStringLiteral("GridFilterDialog"));
    setWindowTitle(texts.text(GridText::FilterDialogCaption));
    m_operator->setObjectName(QStringLiteral("cmbOperador"));
    for (const OperatorEntry& entry : operators) {
        m_operator->addItem(texts.text(entry.text), int(entry.op));
        // The entry matching the starting operator becomes current; when none matches, the first
        // one added (Equal) stays current.
        if (entry.op == start.op)
            m_operator->setCurrentIndex(m_operator->count() - 1);
    }
    m_value = valueBox("cmbValor", shown, start.value, this);
    m_secondValue = valueBox("cmbValor2", shown, start.secondValue, this);
    m_and->setText(texts.text(GridText::FilterAnd));
    m_hint->setObjectName(QStringLiteral("Lbl_Aviso"));
    m_hint->setStyleSheet(QStringLiteral("color: #C00000"));

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(texts.text(GridText::FilterOk), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    buttons->addButton(texts.text(GridText::FilterCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("B_Cancelar"));

    auto* fields = new QGridLayout;
    fields->addWidget(m_operator, 0, 0);
    fields->addWidget(m_value, 0, 1);
    fields->addWidget(m_and, 1, 0, Qt::AlignRight);
    fields->addWidget(m_secondValue, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.text(GridText::FilterDialogPrompt).arg(caption) + QLatin1Char(':'), this));
    layout->addLayout(fields);
    layout->addWidget(m_hint);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // These connections come after the operator index is set above, so validate is called once by
    // hand at the end.
    connect(m_operator, &QComboBox::currentIndexChanged, this, &GridFilterDialog::validate);
    connect(m_value, &QComboBox::editTextChanged, this, &GridFilterDialog::validate);
    connect(m_secondValue, &QComboBox::editTextChanged, this, &GridFilterDialog::validate);
    // Sets the initial state: for a new condition on a number or date column, OK starts disabled
    // because an empty value does not parse.
    validate();
    m_value->setFocus();
}

FilterCondition GridFilterDialog::condition() const
{
    // Values are trimmed, so surrounding spaces neither break parsing nor show in the filter
    // description.
    return {FilterOperator(m_operator->currentData().toInt()), m_value->currentText().trimmed(),
            m_secondValue->currentText().trimmed()};
}

void GridFilterDialog::validate()
{
    const FilterCondition typed = condition();
    const bool between = typed.op == FilterOperator::Between;
    m_and->setEnabled(between);
    m_secondValue->setEnabled(between);
    const bool valid = isValidCondition(typed, m_type);
    m_ok->setEnabled(valid);
    // The hint appears only once something is typed, so a fresh dialog has OK disabled but no red
    // warning.
    const bool typing = !typed.value.isEmpty() || (between && !typed.secondValue.isEmpty());
    // Only number and date columns can be invalid, because text columns accept any value, so a
    // number hint covers every non-date case.
    const GridText hint =
        m_type == db::FieldType::DateTime ? GridText::FilterDateExpected : GridText::FilterNumberExpected;
    m_hint->setText(valid || !typing ? QString() : Localizer::instance().text(hint));
}

} // namespace kobri::grid
