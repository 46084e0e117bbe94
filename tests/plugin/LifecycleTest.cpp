/*
 * Tests the plug-in's lifecycle over a host fixture database. LibraryLoad runs in SetUp. DBSync
 * turns the session rows named with *BDE* into the database's parameters and language, then
 * deletes them. The file also checks what survives a fault injected at each step of DBSync and
 * what LibExit releases. Finally it checks how the library's exception handler turns errors into
 * the error dialog's readable text. Message boxes are answered by a hook that records their text,
 * so a test can tell a plain message box from the error dialog.
 */
#include "FaultWalk.h"
#include "HostFixture.h"
#include "ModalAnswer.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "errors/TF_Erro.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "host/DataModule_Library.h"
#include "host/SharedForms.h"
#include "host/SharedRoutines.h"
#include "plugin/Library.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

/// The library loaded over a fresh host database; released at the end of each test.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers every message box with OK and records its text, so no box blocks a test and each
        // test can check whether one appeared.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            messages << text;
            return int(kobri::ui::mbOK);
        });
        LibraryLoad();
    }
    void TearDown() override
    {
        // Skipped when the test already called LibExit, which leaves DataModule_Library null.
        if (DataModule_Library)
            LibExit();
        kobri::ui::setMessageAnswerer({});
    }
    kobri::db::Database& database() { return *DataModule_Library->Database1; }
    /// After DBSync, what the error dialog shows for @p error, which it closes.
    QString shownFor(std::exception_ptr error)
    {
        // DBSync comes first so the library's handler is attached. The modal callback reads Memo1
        // and closes the dialog, which lets handleException return.
        DBSync(host.handle());
        QString shown;
        whenModalShows([&](QWidget* modal) {
            shown = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            modal->close();
        });
        kobri::ui::Application::instance().handleException(error);
        return shown;
    }
    int language() { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }

    HostFixture host;
    QStringList messages;
};

} // namespace

TEST_F(Lifecycle, DbSyncTakesOverTheSessionRowsInOrderAndConsumesThem)
{
    host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 3, QStringLiteral("2"));
    host.addSessionRow(QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("PRODUCAO"));
    host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 4, QStringLiteral("3"));
    // Every *BDE* in the name is dropped and a null value leaves nothing after the equals sign, so
    // this row becomes AB=.
    host.addSessionRow(QStringLiteral("*BDE*A*BDE*B"), 2, QVariant());
    host.addSessionRow(QStringLiteral("OUTRA"), 0, QStringLiteral("fica"));
    // Kept, like OUTRA, because the name does not start with *BDE*.
    host.addSessionRow(QStringLiteral("X*BDE*"), 5, QStringLiteral("fica também"));

    DBSync(host.handle());

    // The parameters follow the rows' numbers 1 to 4, not the order they were added. Both LANGUAGE
    // rows stay in the list, while the active language comes from the first one, 2.
    EXPECT_EQ(database().params(), (QStringList{QStringLiteral("SERVER NAME=PRODUCAO"), QStringLiteral("AB="),
                                                QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3")}));
    EXPECT_EQ(language(), 2);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguageName(), QStringLiteral("Spanish"));
    EXPECT_EQ(host.column(QStringLiteral("SELECT NAME FROM KOBRI__KOBRI_SESSION ORDER BY NAME")),
              (QStringList{QStringLiteral("OUTRA"), QStringLiteral("X*BDE*")}));
    EXPECT_TRUE(database().isAttached());
}

TEST_F(Lifecycle, NoRowsGiveAnEmptyListAndLanguageOneAlsoOnASecondSync)
{
    host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("3"));
    DBSync(host.handle());
    EXPECT_EQ(language(), 3);
    DBSync(host.handle());
    // A sync with no rows empties the parameters and resets the language to 1 instead of keeping
    // 3.
    EXPECT_TRUE(database().params().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_F(Lifecycle, LanguageThatIsNotANumberOrOutOfRangeSelectsOne)
{
    for (const char* value : {"abc", "7", "0", "-2"}) {
        // Each value first gets a successful sync to 2, so a fall back to 1 shows up as a change.
        host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("2"));
        DBSync(host.handle());
        ASSERT_EQ(language(), 2);
        host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QString::fromLatin1(value));
        DBSync(host.handle());
        EXPECT_EQ(language(), 1) << value;
    }
}

TEST_F(Lifecycle, AnUnknownHandleIsRefusedAndNothingIsConsumed)
{
    host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("2"));
    // The wrong handle is refused before any row is read or deleted, so the one session row is
    // still there.
    EXPECT_THROW(DBSync(host.handle() + 1), kobri::db::DbError);
    EXPECT_EQ(host.column(QStringLiteral("SELECT COUNT(*) FROM KOBRI__KOBRI_SESSION")), QStringList{"1"});
}

TEST_F(Lifecycle, AFaultAtAnyStepOfDbSyncLeavesTheComponentAttachedWithItsPreviousState)
{
    // Brings the component to a completed sync with LANGUAGE=3, then adds two new rows for the
    // DBSync under test.
    const auto previousSync = [&] {
        host.exec(QStringLiteral("DELETE FROM KOBRI__KOBRI_SESSION"));
        host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("3"));
        DBSync(host.handle());
        host.addSessionRow(QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("PRODUCAO"));
        host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), 2, QStringLiteral("2"));
    };
    const QString sessionRows = QStringLiteral("SELECT COUNT(*) FROM KOBRI__KOBRI_SESSION");
    previousSync();
    const int faults = walkFaults([&] { DBSync(host.handle()); }, [&](const FaultRun& run) {
        EXPECT_TRUE(database().isAttached()) << "step " << run.step;
        EXPECT_EQ(openStatements(kobri::db::sqliteHandle(host.connection())), 0) << "step " << run.step;
        // A run that hit its injected fault must end with the fault's message and the previous
        // sync's state: LANGUAGE=3, language 3, and both new rows still present. Otherwise the
        // sync completed: both parameters are taken, language is 2 and no rows remain.
        if (run.reached) {
            EXPECT_EQ(run.error, QString::fromLatin1(kobri::db::FaultInjection::message())) << "step " << run.step;
            EXPECT_EQ(database().params(), QStringList{QStringLiteral("LANGUAGE=3")}) << "step " << run.step;
            EXPECT_EQ(language(), 3) << "step " << run.step;
            EXPECT_EQ(host.column(sessionRows), QStringList{QStringLiteral("2")}) << "step " << run.step;
        } else {
            EXPECT_EQ(run.error, QString());
            EXPECT_EQ(database().params(),
                      (QStringList{QStringLiteral("SERVER NAME=PRODUCAO"), QStringLiteral("LANGUAGE=2")}));
            EXPECT_EQ(language(), 2);
            EXPECT_EQ(host.column(sessionRows), QStringList{QStringLiteral("0")});
        }
        // Every run changes the rows and state, so the starting state is rebuilt before the next
        // run.
        previousSync();
    });
    EXPECT_GE(faults, 10); // the session rows' query and their delete
}

TEST_F(Lifecycle, AttachingRunsNoAfterConnectStatements)
{
    DBSync(host.handle());
    EXPECT_EQ(GetEmpresaAtual().toInt(), 0); // SET_EMPRESA never ran: the session has no company
}

TEST_F(Lifecycle, LibExitReleasesAllButTheMultiSelectDialogAndDetachesTheHandler)
{
    DBSync(host.handle());
    // QPointer turns null when its object is deleted. This shows that LibExit deletes F_Erro,
    // while the report form and its global survive.
    QPointer<TF_PesquisaGlobal5Report> report = F_PesquisaGlobal5Report;
    QPointer<TF_Erro> erro = F_Erro;
    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(erro.isNull());
    EXPECT_FALSE(report.isNull());
    EXPECT_EQ(F_PesquisaGlobal5Report, report.data());
    EXPECT_FALSE(kobri::ui::Application::instance().hasExceptionHandler());
    kobri::ui::guarded([] { throw kobri::Error(QStringLiteral("depois do LibExit")); });
    EXPECT_EQ(messages, QStringList{QStringLiteral("depois do LibExit")}); // shown plainly, not translated
}

namespace {

/// An error that reaches the library's handler after DBSync, and what the error dialog shows for it.
struct MessageCase {
    // Becomes the suffix of the parameterised test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::exception_ptr error;
    QString shown;
};

// Used in the third case both as the raised message and as the technical detail after the readable
// text.
const QString Malformed =
    QStringLiteral("Não foi possível abrir o banco de dados x.db: database disk image is malformed");

const MessageCase MessageCases[] = {
    {"TheDatabasesReadableTextReplacesTheMessage",
     std::make_exception_ptr(kobri::db::DbError(QStringLiteral("ORA-00001: unique constraint violated"))),
     QStringLiteral("Registro já cadastrado.\nJá existe um registro com esta chave; verifique os dados informados.")},
    {"AnUnknownMessageComesBackUnchangedAndTheAccountingMarkerIsCaseSensitive",
     std::make_exception_ptr(kobri::Error(QStringLiteral("falha ctb_online em minúsculas"))),
     QStringLiteral("falha ctb_online em minúsculas")},
    {"AnEngineFaultTheDatabaseKeepsNoTextForGetsTheLibrarysReadableOne",
     std::make_exception_ptr(kobri::db::DbError(Malformed)),
     QStringLiteral("O arquivo do banco de dados está danificado ou não é um banco de dados. Restaure a cópia de "
                    "segurança mais recente ou avise o suporte.\nDetalhe técnico: ") +
         Malformed},
};

// Each case runs inside a full Lifecycle fixture.
class TranslatedMessage : public Lifecycle, public ::testing::WithParamInterface<MessageCase> {};

} // namespace

TEST_P(TranslatedMessage, ShowsTheReadableTextAndKeepsTheTechnicalOne)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(shownFor(c.error), c.shown);
    // Rethrown only to take its message, which the dialog must keep unchanged as the technical
    // message.
    try {
        std::rethrow_exception(c.error);
    } catch (const std::exception& e) {
        EXPECT_EQ(F_Erro->sMensagemTecnica, kobri::messageOf(e));
    }
    // The error went through the error dialog, not through a plain message box.
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Translate, TranslatedMessage, ::testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, TheTechnicalInformationIsCopiedWithTheShownText)
{
    shownFor(std::make_exception_ptr(kobri::db::DbError(QStringLiteral("ORA-00001: unique constraint violated"))));
    // The click handler is called directly with no sender. The copied text has the shown text,
    // then the technical one, each under its header line, with CRLF line ends.
    F_Erro->Copiarinformaestcnicas1Click(nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nRegistro já cadastrado.\r\nJá existe um registro com "
                             "esta chave; verifique os dados informados.\r\n\r\n****** Mensagem Técnica ******\r\n"
                             "ORA-00001: unique constraint violated\r\n"));
}

TEST_F(Lifecycle, AccountingErrorShowsNoDialogAndClearsTheInconsistencies)
{
    DBSync(host.handle());
    // Seeded so the check below can show the accounting error never reached the error dialog.
    F_Erro->sMensagemTecnica = QStringLiteral("anterior");
    // Contains CTB_ONLINE in capitals. The lowercase case above shows the marker is matched
    // case-sensitively.
    kobri::ui::guarded([] { throw kobri::Error(QStringLiteral("ORA-20001: CTB_ONLINE falhou")); });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("anterior"));
    EXPECT_EQ(host.column(QStringLiteral("SELECT COUNT(*) FROM KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO")),
              QStringList{"0"});
}

TEST_F(Lifecycle, AFailingReadableTextQueryLeavesTheHandlerAndIsShownPlainly)
{
    DBSync(host.handle());
    database().close(); // no connection any more: the readable-text query fails
    kobri::ui::Application::instance().handleException(
        std::make_exception_ptr(kobri::Error(QStringLiteral("erro original"))));
    // The technical message is still recorded before the readable-text query fails.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("erro original"));
    // The error falls back to a single plain message box with some text.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].isEmpty());
}
