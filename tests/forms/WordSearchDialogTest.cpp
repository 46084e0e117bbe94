// What the search dialogs with word search share, shown on each of them.
#include "SearchTestKit.h"
#include "forms/SearchFilter.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using kobri::forms::Predicate;
using kobri::forms::SearchFilter;
using kobri::forms::WordSearchDialog;

namespace {

const QString Carriers = QStringLiteral("SELECT CODIGO, NOME FROM KOBRI.CLIENTE");

/// A dialog of the family whose comparison always asks for the carrier with code 3, whatever is typed.
template <class Dialog> class CarrierThreeDialog : public Dialog {
public:
    Predicate Predicado(const QString&, const QString&) const override
    {
        return {QStringLiteral("= :") + SearchFilter::ParamName, QStringLiteral("3")};
    }
};

/// Searches for "ana" in the first column (the code) from the search panel, as the user does.
void searchAnaInTheCode(WordSearchDialog& dialog)
{
    dialog.ComboBox1->setCurrentIndex(0);
    typeInto(dialog.Word_Search, QStringLiteral("ana"));
    press(dialog.Word_Search, Qt::Key_Return);
}

TEST(WordSearchDialog, PredicadoBindsTheTrimmedValueAndNeverWritesIt)
{
    struct Case {
        QString op, pattern;
    };
    const Case cases[] = {{"Contendo", "%A'B%"}, {"Iniciado", "A'B%"}, {"Finalizado", "%A'B"},
                          {"=", "A'B"},          {"<", "A'B"},         {"<=", "A'B"},
                          {">", "A'B"},          {">=", "A'B"},        {"<>", "A'B"}};
    TF_PesquisaGlobal5 searchDialog;
    TF_PesquisaGlobal2 olderDialog;
    for (const WordSearchDialog* dialog : std::initializer_list<const WordSearchDialog*>{&searchDialog, &olderDialog}) {
        for (const Case& c : cases) {
            const Predicate p = dialog->Predicado(c.op, QStringLiteral("  A'B "));
            EXPECT_EQ(p.value, c.pattern) << c.op.toStdString();
            EXPECT_FALSE(p.comparison.contains(QStringLiteral("A'B")));
            const QString expectedOp = c.pattern.contains(u'%') ? QStringLiteral("LIKE") : c.op;
            EXPECT_EQ(p.comparison, expectedOp + QStringLiteral(" :") + SearchFilter::ParamName);
        }
    }
}

// Predicado is where a search gets its comparison: a dialog that redefines it searches by its own.
TEST(WordSearchDialog, EverySearchTakesItsComparisonFromPredicado)
{
    FixtureDatabase db;
    createCarriers(db);

    CarrierThreeDialog<TF_PesquisaGlobal5> searchDialog;
    whenModalShows([&](QWidget*) { searchAnaInTheCode(searchDialog); });
    EXPECT_EQ(searchDialog.Open(Carriers, 2, 1, 1, WordSearchDialog::pgWordSearch).toString(), "joana");

    CarrierThreeDialog<TF_PesquisaGlobal2> olderDialog;
    QStringList left;
    whenModalShows([&](QWidget*) {
        searchAnaInTheCode(olderDialog);
        left = columnValues(*olderDialog.Query, 0);
        olderDialog.reject();
    });
    olderDialog.Open(Carriers, 1, 1, 1, WordSearchDialog::pgWordSearch);
    EXPECT_EQ(left, QStringList{"3"});

    CarrierThreeDialog<TF_PesquisaGlobal5Report> multiSelect;
    multiSelect.parametrosPesquisa.Sql = Carriers;
    whenModalShows([&](QWidget*) { searchAnaInTheCode(multiSelect); });
    EXPECT_EQ(multiSelect.Open(), QStringList{"3"});
}

} // namespace
