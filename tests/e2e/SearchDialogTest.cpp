// The search dialog of the consultation's vehicle field, through the loaded plug-in, when its search runs long: the
// user stops it in the progress window and the dialog keeps the list it showed.
#include "PluginSession.h"
#include "SlowFunction.h"
#include "UserSteps.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

/// The vehicle's description, which the vehicle search lists for every vehicle, made slow.
class SlowVehicleDescriptions : public SlowFunction {
public:
    explicit SlowVehicleDescriptions(PluginSession& session)
        : SlowFunction(session,
                       {QStringLiteral("kobri_fro.descricao_equipamento"), QStringLiteral("numeric"),
                        QStringLiteral("text"), QStringLiteral("KOBRI_FRO__DESCRICAO_EQUIPAMENTO")},
                       Slow)
    {
    }
};

/// Whether the error dialog showed while it lives (it is closed at once, so that nothing waits on it).
class ErrorDialogWatch {
public:
    ErrorDialogWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* error = topLevelWindow(QStringLiteral("F_Erro"))) {
                m_shown = true;
                error->close();
            }
        });
        m_timer.start(20);
    }
    bool shown() const { return m_shown; }

private:
    QTimer m_timer;
    bool m_shown = false;
};

/// One column of the rows a list shows, in its order.
QStringList shownColumn(const QTableView* list, int column)
{
    const QAbstractItemModel* rows = list->model();
    QStringList texts;
    for (int row = 0; row < rows->rowCount(); ++row)
        texts << rows->index(row, column).data().toString();
    return texts;
}

enum class StopBy { Button, Escape };

class CancelledVehicleSearch : public ::testing::TestWithParam<StopBy> {
protected:
    void SetUp() override
    {
        window = session.openConsultation();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        if (window)
            window->close();
    }

    void stop(QWidget* progress) const
    {
        if (GetParam() == StopBy::Button)
            click(child(progress, QStringLiteral("B_Cancelar")));
        else
            QTest::keyClick(progress, Qt::Key_Escape);
    }

    PluginSession& session = PluginSession::get();
    QWidget* window = nullptr;
};

TEST_P(CancelledVehicleSearch, KeepsTheListShowsNoErrorAndTheNextSearchWorks)
{
    QString code;
    ModalSteps user;
    user.then(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget* dialog) {
        auto* list = child<QTableView>(dialog, QStringLiteral("DBGrid1"));
        auto* searchText = child<QLineEdit>(dialog, QStringLiteral("Word_Search"));
        auto* searchColumn = child<QComboBox>(dialog, QStringLiteral("ComboBox1"));
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        const QStringList before = shownColumn(list, 0);
        const int current = list->currentIndex().row();
        ASSERT_EQ(current, 2);
        code = before.value(current);
        const QString plate = shownColumn(list, 2).value(current);

        // By description, which the statement works out for every vehicle before it can filter.
        searchColumn->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(searchColumn, Qt::Key_Up);
        ASSERT_EQ(searchColumn->currentText(), QStringLiteral("Descrição"));
        typeInto(searchText, QStringLiteral("a"));
        SlowVehicleDescriptions slow(session);
        const ErrorDialogWatch errors;
        const bool shown = whileProgressShows([&] { QTest::keyClick(searchText, Qt::Key_Return); },
                                              [&](QWidget* progress) { stop(progress); });

        ASSERT_TRUE(shown) << "no progress window over the dialog";
        EXPECT_FALSE(errors.shown());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(shownColumn(list, 0), before);
        EXPECT_EQ(list->currentIndex().row(), current);
        const auto* situation = child<QLabel>(dialog, QStringLiteral("Lbl_Situacao"));
        EXPECT_EQ(situation ? situation->text() : QString(), QStringLiteral("Consulta cancelada."));

        // The next search, by the plate, finds the vehicle and takes it.
        slow.restore();
        searchColumn->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(searchColumn, Qt::Key_Down);
        typeInto(searchText, plate);
        QTest::keyClick(searchText, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Veiculo"));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_F3);

    EXPECT_TRUE(user.done());
    EXPECT_FALSE(code.isEmpty());
    EXPECT_EQ(QString(edit->text()).remove(QLatin1Char('.')), code);
}

INSTANTIATE_TEST_SUITE_P(StoppedBy, CancelledVehicleSearch, ::testing::Values(StopBy::Button, StopBy::Escape),
                         [](const auto& info) { return info.param == StopBy::Button ? "Cancelar" : "Esc"; });

} // namespace
