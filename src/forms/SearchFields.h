#pragma once

#include "forms/SearchFilter.h"

#include <QStringList>
#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kobri::db {
class Query;
}

namespace kobri::forms {

/**
 * @brief The controls that describe a search in the dialogs with word search: the column list (ComboBox1),
 * the operator list (ComboBox2), the search text (Word_Search) and the letter-case mode (RadioMaiuscula,
 * RadioMinuscula, RadioIdentico). Each dialog places them in its own panels.
 */
class SearchFields {
public:
    using Operators = std::array<const char*, 9>;
    /// Operators in the order of the word-search dialogs ("Iniciado" first).
    static constexpr Operators OperatorsStartingFirst{"Iniciado", "Finalizado", "Contendo", "=",  "<",
                                                      "<=",       ">",          ">=",       "<>"};
    /// Operators in the order of the older dialog ("Contendo" first).
    static constexpr Operators OperatorsContainingFirst{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                        "<=",       ">",        ">=",         "<>"};

    SearchFields(QWidget* parent, const Operators& operators);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    LetterCase letterCase() const;
    /// Fills the column list with the query's result columns, in result order.
    void listColumns(const db::Query& query);
};

} // namespace kobri::forms
