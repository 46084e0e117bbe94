/*
 * Tests the behaviour that the base screens TF_Consult_Form5 and TF_Single_Form5 give their
 * descendants. It covers Enter moving focus (or adding a line in a memo, or moving the grid's
 * column), Esc reaching the exit button's handler, Localizar running the focused control's exit
 * first, and title clicks reordering the query. It also covers the toolbar's buttons and the order
 * of destruction steps. TestScreen builds a descendant with edits, a memo, a numeric edit and a
 * grid over CLIENTE; RebindingScreen counts exits and DestroyingScreen logs its destruction. The
 * fixture creates CLIENTE and routes exceptions from handlers into a list.
 */
#include "TestDatabase.h"
#include "core/Error.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "forms/FormTestBase.h"
#include "forms/NumEdit.h"
#include "forms/StatementMarkers.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_Single_Form5.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

using kobri::forms::StatementMarkers;
using kobri::ui::DataGrid;

namespace
{

/// A consultation screen as descendants build them: edits, a memo, a numeric edit and a data grid whose
/// title clicks order its query.
class TestScreen : public TF_Consult_Form5
{
public:
    TestScreen()
    {
        setObjectName(QStringLiteral("F_Teste"));
        for (const char* name : {"Edt_Primeiro", "Edt_Segundo"})
            formLayout()->addWidget(new QLineEdit(this));
        findChildren<QLineEdit*>().at(0)->setObjectName(QStringLiteral("Edt_Primeiro"));
        findChildren<QLineEdit*>().at(1)->setObjectName(QStringLiteral("Edt_Segundo"));
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo1"));
        formLayout()->addWidget(memo);
        auto* number = new TNumEdit(this);
        number->setObjectName(QStringLiteral("Edt_Numero"));
        formLayout()->addWidget(number);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        // The SQL is held as a list of lines. A title click appends marker lines and an ORDER BY
        // line to it, as TitleClicksOrderTheQueryByTheMarkedSection expects.
        query.setSql({QStringLiteral("SELECT CODIGO, NOME, CIDADE"), QStringLiteral("FROM CLIENTE")});
        source.setDataset(&query);
        grid = new DataGrid(this);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setDataSource(&source);
        formLayout()->addWidget(grid, 1);
        // Title clicks go through the base's CliqueTitulo, which orders the query by the clicked
        // column.
        kobri::ui::bind(grid, &DataGrid::titleClicked, this, [this](int column) { CliqueTitulo(grid, column); });
        resize(500, 400);
    }

    kobri::db::Query query;
    kobri::db::DataSource source;
    DataGrid* grid;
};

/// A descendant that re-binds the exit button to its own handler.
class RebindingScreen : public TestScreen
{
public:
    RebindingScreen()
    {
        // Every connection from clicked is removed, so only the handler below runs. It counts each
        // exit, then calls the base handler so that the screen still closes.
        QObject::disconnect(B_Sair, &QToolButton::clicked, nullptr, nullptr);
        kobri::ui::bind(B_Sair, &QToolButton::clicked, this, [this] {
            ++exits;
            B_SairClick(B_Sair);
        });
    }
    int exits = 0;
};

/// A descendant with destruction steps of its own, which note in destructionLog that they ran.
class DestroyingScreen : public TF_Single_Form5
{
public:
    explicit DestroyingScreen(QWidget* parent = nullptr) : TF_Single_Form5(parent) {}
    ~DestroyingScreen() override { destructionLog() << QStringLiteral("destrutor"); }
    void FormDestroy(QObject* sender) override
    {
        // The base's steps run first; then the descendant's note is added. The test requires that
        // note to come before the destructor's.
        TF_Single_Form5::FormDestroy(sender);
        destructionLog() << QStringLiteral("FormDestroy");
    }
    static QStringList& destructionLog()
    {
        // A function-local static, so the log outlives each screen; tests clear it before use.
        static QStringList log;
        return log;
    }
};

class BaseFormsTest : public FormTestBase
{
protected:
    void SetUp() override
    {
        // The rows are inserted out of order, so that ordering by NOME puts ANA first and ordering
        // by CIDADE puts BAURU first.
        db.exec(QStringLiteral("CREATE TABLE CLIENTE (CODIGO INTEGER, NOME TEXT, CIDADE TEXT);"
                               "INSERT INTO CLIENTE VALUES (1, 'CARLA', 'SANTOS');"
                               "INSERT INTO CLIENTE VALUES (2, 'ANA', 'ITU');"
                               "INSERT INTO CLIENTE VALUES (3, 'BRUNO', 'BAURU')"));
        // Exceptions from event handlers are collected as messages instead of being shown.
        kobri::ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors << kobri::messageOf(e); });
    }
    // Cleared so that later tests do not write into this fixture's freed list.
    void TearDown() override { kobri::ui::Application::instance().setExceptionHandler({}); }

    void clickTitle(DataGrid* grid, int column)
    {
        QHeaderView* titles = grid->horizontalHeader();
        // The click lands 5 px inside the section, at half the header's height, so it hits that
        // column's title.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    TestDatabase db;
    QStringList errors;
};

TEST_F(BaseFormsTest, EnterInAnEditMovesToTheNextControlAndTypesNothing)
{
    auto* screen = showScreen<TestScreen>();
    auto* first = find<QLineEdit>(screen, "Edt_Primeiro");
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("abc"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(find(screen, "Edt_Segundo")->hasFocus());
    EXPECT_EQ(first->text(), QStringLiteral("abc"));
    // the numeric edit never sees Enter either
    auto* number = find<TNumEdit>(screen, "Edt_Numero");
    number->setFocus();
    // Keypad Enter from the numeric edit moves the focus to the grid, the next control after it.
    QTest::keyClick(number, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(screen->grid->hasFocus());
}

TEST_F(BaseFormsTest, EnterInAMemoInsertsALineBreak)
{
    auto* screen = showScreen<TestScreen>();
    auto* memo = find<QPlainTextEdit>(screen, "Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_B);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(BaseFormsTest, EnterInADataGridMovesTheSelectedColumnAndWraps)
{
    auto* screen = showScreen<TestScreen>();
    screen->query.open();
    // On record 1, each Return moves the selected column 0→1→2, then wraps to 0 and 1, without
    // changing the current record.
    screen->query.setRecNo(1);
    DataGrid* grid = screen->grid;
    grid->setFocus();
    ASSERT_EQ(grid->selectedIndex(), 0);
    const int expected[] = {1, 2, 0, 1};
    for (int column : expected) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->selectedIndex(), column);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(screen->query.recNo(), 1);
    }
}

TEST_F(BaseFormsTest, EscClosesAModalScreenThroughTheExitButtonsHandler)
{
    RebindingScreen screen;
    int result = -1;
    // This runs once exec shows the screen modally. Esc pressed in an edit must reach the rebound
    // exit handler, which makes exits 1 and the result Rejected.
    whenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, &screen);
        auto* edit = find<QLineEdit>(&screen, "Edt_Segundo");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    result = screen.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(screen.exits, 1);
}

TEST_F(BaseFormsTest, EscFromTheGridHidesAScreenShownWithoutWaiting)
{
    auto* screen = showScreen<RebindingScreen>();
    screen->query.open();
    screen->grid->setFocus();
    // A screen shown without exec is hidden by the exit handler, not made to return a result.
    QTest::keyClick(screen->grid, Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->exits, 1);
}

TEST_F(BaseFormsTest, LocalizarRunsTheExitOfTheFocusedControlFirst)
{
    auto* screen = showScreen<TestScreen>();
    auto* number = find<TNumEdit>(screen, "Edt_Numero");
    number->setFocus();
    // The spy counts exited signals, which show that the edit's exit step ran.
    QSignalSpy exited(number, &TNumEdit::exited);
    screen->B_Localiza->click();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_FALSE(number->hasFocus());
    // a value out of range keeps the focus where it is
    number->setMinValue(1);
    // With the edit's current value outside 1 to 5, the exit step fails, so Localizar stops before
    // moving the focus and exited stays at 1.
    number->setMaxValue(5);
    number->setFocus();
    screen->B_Localiza->click();
    EXPECT_TRUE(number->hasFocus());
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(BaseFormsTest, TitleClicksOrderTheQueryByTheMarkedSection)
{
    auto* screen = showScreen<TestScreen>();
    kobri::db::Query& query = screen->query;
    query.open();
    clickTitle(screen->grid, 1);
    // The Where and OrderBy marker lines are added after FROM, followed by ORDER BY with the
    // column name quoted.
    const QStringList byName{"SELECT CODIGO, NOME, CIDADE", "FROM CLIENTE", StatementMarkers::Where,
                             StatementMarkers::OrderBy, "ORDER BY \"NOME\""};
    EXPECT_EQ(query.sql(), byName);
    ASSERT_TRUE(query.isActive());
    EXPECT_EQ(query.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ANA"));
    clickTitle(screen->grid, 2);
    // A second click replaces the ORDER BY line rather than adding one, so the list stays at 5
    // lines.
    EXPECT_EQ(query.sql().size(), 5);
    EXPECT_EQ(query.sql().last(), QStringLiteral("ORDER BY \"CIDADE\""));
    EXPECT_EQ(query.fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("BAURU"));
    // The busy cursor set during the reorder has been popped.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BaseFormsTest, AFailedOrderingReachesTheErrorHandlerAndRestoresTheCursor)
{
    auto* screen = showScreen<TestScreen>();
    screen->query.open();
    // Dropping the table makes reopening the query fail.
    db.exec(QStringLiteral("DROP TABLE CLIENTE"));
    clickTitle(screen->grid, 1);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(screen->query.isActive());
    // The SQL change stays even though the reopen failed; the query is left closed and one error
    // reached the handler.
    EXPECT_EQ(screen->query.sql().last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

struct ButtonCase {
    const char* name;
    const char* caption;
    const char* hint;
    bool visible;
};

TEST_F(BaseFormsTest, ConsultationToolBarCarriesItsButtons)
{
    auto* screen = showScreen<TF_Consult_Form5>();
    const ButtonCase cases[] = {
        {"B_Sair", "&Sair", "Fechar a janela", true},
        {"B_Localiza", "&Localizar", "Localiza um registro", true},
        {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
        {"b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
        {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    // lastRight is the right edge of the previous visible button. "x > lastRight - 1" means x ≥
    // lastRight, so visible buttons never overlap and follow the listed order.
    int lastRight = 0;
    for (const ButtonCase& c : cases) {
        auto* button = find<QToolButton>(screen, QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(button->isVisible(), c.visible) << c.name;
        EXPECT_TRUE(button->font().bold());
        if (c.visible) {
            // Hidden buttons like b_grafico are skipped and do not move lastRight.
            EXPECT_GT(button->x(), lastRight - 1) << c.name;
            lastRight = button->x() + button->width();
        }
    }
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(find(screen, "Panel_ToolBar")->height(), 37);
}

// A screen shown modally is released after the call that showed it; one shown without waiting goes with the
// application object when the library leaves. Either way its own destruction steps run, before its destructor.
TEST_F(BaseFormsTest, DestructionRunsTheDescendantsOwnStepsFirst)
{
    QStringList& log = DestroyingScreen::destructionLog();
    log.clear();
    (new DestroyingScreen)->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, (QStringList{"FormDestroy", "destrutor"}));

    log.clear();
    DestroyingScreen* owned = nullptr;
    // The form is created owned by the application, and releaseOwnedForms destroys it. The log
    // must show the same order as for deleteLater.
    kobri::ui::Application::instance().createForm(owned);
    kobri::ui::Application::instance().releaseOwnedForms();
    EXPECT_EQ(log, (QStringList{"FormDestroy", "destrutor"}));
}

} // namespace
