/*
 * Tests the host's shared routines against a live host database: the company name lookup,
 * configuration values, the current company, the server clock and the period check. SetUp replaces
 * the message box with a recorder that appends each text to messages and answers OK, then loads
 * the library and syncs it with the fixture's handle. TearDown exits the library and clears the
 * answerer. The period test drives both checkPeriod, which returns the problem, and
 * ValidarPeriodo, which shows it and moves focus, so message, field and final focus can be
 * compared case by case.
 */
#include "HostFixture.h"
#include "db/DateTime.h"
#include "db/DbError.h"
#include "host/DataModule_Library.h"
#include "host/SharedRoutines.h"
#include "plugin/Library.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SharedRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each warning is captured instead of shown, so a test can assert the exact texts a user
        // would have seen without any dialog blocking the run.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            messages << text;
            return int(kobri::ui::mbOK);
        });
        LibraryLoad();
        DBSync(host.handle());
    }
    void TearDown() override
    {
        // The library exits while the recorder is still installed, so anything shown during exit
        // is still captured rather than reaching a dialog.
        LibExit();
        kobri::ui::setMessageAnswerer({});
    }
    HostFixture host;
    QStringList messages;
};

} // namespace

// Only ASCII a to z are upper-cased, so accented letters such as í and ã stay lower case while
// every plain letter is raised. An unknown code gives an empty string, and 0 or any negative code
// gives "<Todas>".
TEST_F(SharedRoutines, CompanyNameUpperCasesOnlyAToZ)
{
    host.exec(QStringLiteral("DELETE FROM KOBRI_FIS__EMPRESA"));
    host.exec(QStringLiteral("INSERT INTO KOBRI_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, ?)"),
              {QStringLiteral("Frigorífico São João ltda")});
    EXPECT_EQ(GetNomeEmpresa(7), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(GetNomeEmpresa(8), QString());
    EXPECT_EQ(GetNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-3), QStringLiteral("<Todas>"));
}

// The value is read by column name. A set value comes back, and both a NULL column and an empty
// table give a null variant. A column that is not in the table raises DbError.
TEST_F(SharedRoutines, ConfigValueIsNullWithoutRows)
{
    host.exec(QStringLiteral("UPDATE KOBRI__CONFIG_KOBRI SET ORDEM_CARREGAMENTO_ROMANEIO = 1"));
    EXPECT_EQ(GetValorConfig(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")).toInt(), 1);
    host.exec(QStringLiteral("UPDATE KOBRI__CONFIG_KOBRI SET ORDEM_CARREGAMENTO_ROMANEIO = NULL"));
    EXPECT_TRUE(GetValorConfig(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")).isNull());
    host.exec(QStringLiteral("DELETE FROM KOBRI__CONFIG_KOBRI"));
    EXPECT_TRUE(GetValorConfig(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")).isNull());
    EXPECT_THROW(GetValorConfig(QStringLiteral("NAO_EXISTE")), kobri::db::DbError);
}

// Dates are OLE days, so a tolerance of 5.0 / 86400 is five seconds between the server clock and
// the local one.
TEST_F(SharedRoutines, CurrentCompanyIsZeroUntilSetAndServerClockIsNow)
{
    EXPECT_EQ(GetEmpresaAtual().toInt(), 0);
    DataModule_Library->SetEmpresa(4);
    EXPECT_EQ(GetEmpresaAtual().toInt(), 4);
    const double now = kobri::db::toOleDate(QDateTime::currentDateTime());
    EXPECT_NEAR(GetDataHoraServidor(), now, 5.0 / 86400);
}

TEST_F(SharedRoutines, PeriodCheckNamesTheDateAtFaultWhichTheWarningFocuses)
{
    struct Case {
        double from, to;
        bool valid;
        const char* message;
        int focused; // 0 none, 1 initial, 2 final
    };
    // A from of 0 counts as no initial date and a to of -1 as no final date. A final date of
    // 44999.9 against 45000 is out of order and focuses the initial field. Equal values, even with
    // a time of day (45000.5), are valid.
    const Case cases[] = {
        {0, 0, false, "ATENÇÃO: É necessário informar a data inicial.", 1},
        {45000, -1, false, "ATENÇÃO: É necessário informar a data final.", 2},
        {45000, 44999.9, false, "ATENÇÃO: A data final deve ser maior ou igual a data inicial.", 1},
        {45000.5, 45000.5, true, nullptr, 0},
        {45000, 45001, true, nullptr, 0},
    };
    // The window is shown so that setFocus takes effect. The third editor holds focus before each
    // call, so a valid period must leave focus there.
    QWidget window;
    auto* initial = new QLineEdit(&window);
    auto* final = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    for (const Case& c : cases) {
        const std::optional<PeriodProblem> problem = checkPeriod(c.from, c.to);
        ASSERT_EQ(problem.has_value(), !c.valid) << c.from << " " << c.to;
        if (problem) {
            EXPECT_EQ(problem->message, QString::fromUtf8(c.message));
            EXPECT_EQ(problem->field, c.focused == 1 ? PeriodProblem::Field::Initial : PeriodProblem::Field::Final);
        }
        // Each case starts with no messages and focus on other, and processEvents lets the focus
        // change settle before ValidarPeriodo runs.
        messages.clear();
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ValidarPeriodo(initial, final, c.from, c.to), c.valid);
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        QWidget* expected = c.focused == 1 ? initial : c.focused == 2 ? final : other;
        EXPECT_EQ(QApplication::focusWidget(), expected) << c.from << " " << c.to;
    }
    messages.clear();
    EXPECT_FALSE(ValidarPeriodo(nullptr, nullptr, 0, 0)); // no editor: the message still shows
    EXPECT_EQ(messages.size(), 1);
}
