#pragma once

#include "forms/SearchDialog.h"
#include "forms/SearchFields.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kobri::forms {

/**
 * @brief What the search dialogs with column / operator / letter-case search add to the shared search dialog: the
 * search controls of Panel1, the filter line that holds the comparison Predicado builds, Down in the search text
 * moving to the list, and the ordering by a clicked title and the read-back of the accepted row.
 *
 * A descendant adds its search command and its list, places Panel1's contents, routes the two menus to its
 * controls and implements search() and listControl().
 */
class WordSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    /// Dialog style of an Open: list only, or list with the search panel.
    enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QAction* Localizar1;

    /**
     * The comparison of a search's filter line for an operator as listed in ComboBox2 and the value (after the
     * letter-case conversion), trimmed, that it binds: "Contendo", "Iniciado" and "Finalizado" give a LIKE
     * pattern, "=", "<", "<=", ">", ">=" and "<>" compare directly. Every search of the dialog builds its filter
     * with it.
     */
    virtual Predicate Predicado(const QString& operador, const QString& valor) const;

    /// Searches, then the list takes the focus.
    void Localizar1Click(QObject* sender);
    /**
     * Down or Page Down in the search text moves to the list, on its current row, without searching again.
     * @returns true when it took the key. Enter never reaches it: the search text's menu takes it first.
     */
    bool Word_SearchKeyDown(QObject* sender, QKeyEvent* key);

protected:
    /// The name of the search panel's menu item in this family.
    static constexpr QLatin1String PanelItemName{"Localizar1"};
    /// @p operators: the entries of ComboBox2, in their order.
    WordSearchDialog(QWidget* parent, const Design& design, const SearchFields::Operators& operators);

    /// Lists the caller's statement, wrapped between the markers and followed by @p ordering.
    void openWrapped(const QString& SQL, const QStringList& ordering = {});
    /// Puts the filter of the search panel's choices after the WHERE marker of @p next and binds its value.
    void applyFilter(kobri::db::Query& next) const;
    /// Orders the listing by a field, ascending, in place of any ordering before; the filter stays.
    void orderByTitle(const QString& fieldName);
    /// Shows the dialog modally. @returns the value of column ResultField (from 1) of the current row when the user
    /// accepts, else null; the query is closed.
    QVariant runForResult(int ResultField);

    SearchFields m_fields;
};

} // namespace kobri::forms
