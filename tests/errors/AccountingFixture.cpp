/*
 * Sets up and tears down the test fixture for the accounting-inconsistency tests, and provides the
 * helpers those tests share. SetUp makes every message box answer OK and records its text, points
 * every report printer at one PDF file named after the running test, then loads the library onto
 * the host database. Tests seed pending rows, may add a trigger that skips or refuses the
 * recording, and register an action for when the screen turns modal. They then read back table
 * counts, the PDF's text and page count, or a laid-out page model. TearDown clears the shared
 * alive flag before anything else, so that modal callbacks still queued after the test end do
 * nothing.
 */
#include "AccountingFixture.h"

#include "EngineDatabase.h"
#include "ModalAnswer.h"
#include "PdfText.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "host/DataModule_Library.h"
#include "plugin/Library.h"
#include "report/PrinterOutput.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>

void AccountingFixture::SetUp()
{
    // The temporary directory must exist before pdfPath can place the PDF in it; a failed ASSERT
    // here also stops the test body from running.
    ASSERT_TRUE(m_dir.isValid());
    // Message boxes are never shown: each one is answered OK at once, and its text is kept so that
    // tests can require an empty list.
    kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
        messages << text;
        return int(kobri::ui::mbOK);
    });
    // The path is taken once and captured by value, so every printer made during the test writes
    // the same file. The path comes from the running test's name, so this only works inside a
    // test.
    const QString file = pdfPath();
    kobri::report::setPrinterFactory([file] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    });
    LibraryLoad();
    DBSync(host.handle());
}

void AccountingFixture::TearDown()
{
    *m_alive = false;
    // LibExit runs only while DataModule_Library is set, so a SetUp that stopped before the load
    // does not exit a library that was never loaded.
    if (DataModule_Library)
        LibExit();
    // Both hooks are reset so that later tests neither write into this fixture's directory nor
    // append to its freed list.
    kobri::report::setPrinterFactory({});
    kobri::ui::setMessageAnswerer({});
}

void AccountingFixture::addPending(const Pending& p)
{
    // USUARIO is always 'kobri'; the six values bind, in order, to the six placeholders.
    host.exec(QStringLiteral("INSERT INTO KOBRI_FIS__INCONSISTENCIA_PENDENTE "
                             "(USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                             "VALUES ('kobri', ?, ?, ?, ?, ?, ?)"),
              {p.company, p.date, p.key, p.kind, p.document, p.description});
}

void AccountingFixture::addPending(const std::vector<Pending>& pending)
{
    for (const Pending& p : pending)
        addPending(p);
}

void AccountingFixture::ignoreRecording()
{
    // In SQLite, RAISE(IGNORE) in a BEFORE trigger skips the row. In PL/pgSQL, a BEFORE row
    // trigger that returns NULL skips the row. Either way the insert succeeds but keeps nothing.
    addRecordingTrigger(QStringLiteral("SELECT RAISE(IGNORE)"), QStringLiteral("RETURN NULL"));
}

void AccountingFixture::refuseRecording(const QString& error)
{
    // The error text is pasted between single quotes, so it must not contain a quote. Both forms
    // abort the insert with that text as the message.
    addRecordingTrigger(QStringLiteral("SELECT RAISE(ABORT, '%1')").arg(error),
                        QStringLiteral("RAISE EXCEPTION '%1'").arg(error));
}

void AccountingFixture::addRecordingTrigger(const QString& embeddedAction, const QString& serverAction)
{
    if (!testengine::onServer()) {
        // On the embedded engine, the trigger's body holds the action directly.
        host.exec(QStringLiteral("CREATE TRIGGER gravacao BEFORE INSERT ON KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO "
                                 "BEGIN %1; END")
                      .arg(embeddedAction));
        return;
    }
    // The session's rows live in hostdb's table behind the view the library writes to.
    host.exec(QStringLiteral("CREATE FUNCTION hostdb.gravacao() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN %1; END $$")
                  .arg(serverAction));
    // The server needs a function and then a trigger, both named gravacao, so only one of
    // ignoreRecording or refuseRecording can be called in a test.
    host.exec(QStringLiteral("CREATE TRIGGER gravacao BEFORE INSERT ON hostdb.\"kobri_fis__inconsistencia_contabilizacao\" "
                             "FOR EACH ROW EXECUTE FUNCTION hostdb.gravacao()"));
}

int AccountingFixture::rows(const QString& table)
{
    return host.column(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
}

void AccountingFixture::whenScreenShows(ScreenAction action)
{
    // alive is a copy of the shared flag, so it stays readable even when the callback fires after
    // this fixture is gone.
    whenModalShows([this, action, alive = m_alive](QWidget* modal) {
        if (!*alive)
            return; // left over from a test that expected no window
        auto* screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        // A modal window other than the screen fails the test and is closed, so that the call
        // waiting on it can return.
        if (!screen) {
            ADD_FAILURE() << "another window is modal: " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        // m_screen is a QPointer, so it turns null once the screen is deleted; screenReleased
        // relies on that.
        m_shown = true;
        m_screen = screen;
        action(*screen);
        // Exit is clicked after the action, which ends the screen's modal wait and lets the path
        // that opened it go on.
        screen->B_Sair->click();
    });
}

bool AccountingFixture::screenReleased()
{
    // Objects passed to deleteLater are only destroyed when DeferredDelete events are processed;
    // sending them now makes the QPointer reflect a pending deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_screen.isNull();
}

QString AccountingFixture::pdfPath() const
{
    // When the variable is set, PDFs go there and survive the test; otherwise they go to m_dir,
    // which is removed together with the fixture.
    const QString keep = qEnvironmentVariable("KOBRI_TEST_OUTPUT_DIR");
    // Parameterised test names contain '/', e.g.
    // "ShowsTheSessionCompanyAndTodayAsThePeriod/OneCompany". That becomes
    // "ShowsTheSessionCompanyAndTodayAsThePeriod_OneCompany.pdf", a single file name.
    const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                             .replace(QLatin1Char('/'), QLatin1Char('_')) +
                         QStringLiteral(".pdf");
    return keep.isEmpty() ? m_dir.filePath(name) : keep + QLatin1Char('/') + name;
}

QString AccountingFixture::pdfText() const
{
    // The leading :: calls the free pdfText from PdfText.h rather than this member.
    return ::pdfText(pdfPath());
}

int AccountingFixture::pdfPages() const
{
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdfPath()});
    // The page count is read from pdfinfo's "Pages:" line; without that line, e.g. when no PDF was
    // written, the result is 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

kobri::report::PageModel layOutReport(TF_ProcessarContabilizacaoInconsistencia& screen)
{
    return screen.Relatorio->layOut(300);
}

QStringList placedTexts(const kobri::report::PageModel& model, const QString& name, int page)
{
    QStringList texts;
    for (const kobri::report::ReportPage& p : model.pages) {
        // page -1 means every page; otherwise only pages whose number matches are searched.
        if (page >= 0 && p.number != page)
            continue;
        for (const kobri::report::PlacedItem& item : p.items) {
            // Items are matched by the name of their style, i.e. the definition item they came
            // from, not by their text.
            if (model.styleOf(item).name == name)
                texts << item.text;
        }
    }
    return texts;
}

void expectInOrder(const QString& text, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        // Each part is searched for from the end of the previous match. For text "a b a" and parts
        // {"b","a"}: "b" is found at 2, so from becomes 3, and "a" is found at 4.
        const qsizetype at = text.indexOf(part, from);
        // ASSERT here only returns from this helper; the calling test keeps running with the
        // failure recorded.
        ASSERT_GE(at, 0) << "'" << part.toStdString() << "' missing after position " << from << " in:\n"
                         << text.toStdString();
        from = at + part.size();
    }
}
