/*
 * Creates the word-search controls on a caller's widget and reads them back. The constructor
 * parents every control to that widget, fills the operator list in the order given and checks
 * Maiúsculas. letterCase() and listColumns() later read the radio buttons and fill the column
 * list.
 */
#include "forms/SearchFields.h"

#include "db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kobri::forms {

namespace {
QRadioButton* caseButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(true);
    button->setFont(font);
    return button;
}

QComboBox* dropDownList(QWidget* parent, const QString& name, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setFixedWidth(width);
    return combo;
}
} // namespace

SearchFields::SearchFields(QWidget* parent, const Operators& operators)
{
    ComboBox1 = dropDownList(parent, QStringLiteral("ComboBox1"), 145);
    ComboBox2 = dropDownList(parent, QStringLiteral("ComboBox2"), 81);
    // The captions go in unchanged, so each item's index matches its position in the array passed
    // in.
    for (const char* name : operators)
        ComboBox2->addItem(QLatin1String(name));
    Word_Search = new QLineEdit(parent);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    RadioMaiuscula = caseButton(parent, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = caseButton(parent, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = caseButton(parent, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    // The three buttons share a parent and QRadioButton is auto-exclusive by default, so checking
    // Maiúsculas makes Upper the starting mode.
    RadioMaiuscula->setChecked(true);
}

LetterCase SearchFields::letterCase() const
{
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    if (RadioIdentico->isChecked())
        return LetterCase::Identical;
    // Upper is also the result when neither of the other two buttons is checked.
    return LetterCase::Upper;
}

void SearchFields::listColumns(const db::Query& query)
{
    // Clearing first makes a second call replace the column list instead of appending to it.
    ComboBox1->clear();
    for (const db::ColumnInfo& column : query.columns())
        ComboBox1->addItem(column.name);
}

} // namespace kobri::forms
