#pragma once

#include "HostFixture.h"
#include "report/PageModel.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TF_ProcessarContabilizacaoInconsistencia;

/// One inconsistency found by the online accounting, waiting in the pending table for grava_inconsistencia.
struct Pending {
    int company = 1;
    QString date; ///< ISO, as the embedded database stores dates
    QString key;
    QString kind;
    QString document;
    QString description;
};

/**
 * @brief The library loaded and attached to a fresh embedded host database, message dialogs answered and
 * recorded, and the report's printer writing a PDF file.
 */
class AccountingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void addPending(const Pending& pending);
    void addPending(const std::vector<Pending>& pending);
    /// From now on the recording keeps none of the rows it writes.
    void ignoreRecording();
    /// From now on the recording fails with @p error.
    void refuseRecording(const QString& error);
    int rows(const QString& table);

    using ScreenAction = std::function<void(TF_ProcessarContabilizacaoInconsistencia&)>;
    /// Acts on the inconsistency screen once it shows modally, then closes it with its exit button.
    void whenScreenShows(ScreenAction action);
    /// Whether the screen was shown, and whether it is gone once deferred deletions ran.
    bool screenShown() const { return m_shown; }
    bool screenReleased();

    /// Where B_Imprime's printer writes; kept in $KOBRI_TEST_OUTPUT_DIR when that is set.
    QString pdfPath() const;
    /// The text of the printed PDF as pdftotext -layout reads it, pages separated by form feeds.
    QString pdfText() const;
    int pdfPages() const;

    HostFixture host;
    QStringList messages;

private:
    /// A trigger before each row the recording writes, in the embedded engine's or the server's own language.
    void addRecordingTrigger(const QString& embeddedAction, const QString& serverAction);

    QTemporaryDir m_dir;
    QPointer<TF_ProcessarContabilizacaoInconsistencia> m_screen;
    bool m_shown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The page model of the screen's report as it prints now.
kobri::report::PageModel layOutReport(TF_ProcessarContabilizacaoInconsistencia& screen);

/// Texts of the placed items made from the named definition item (a field name for detail items), page by page.
QStringList placedTexts(const kobri::report::PageModel& model, const QString& name, int page = -1);

/// Checks that the parts occur in the text in that order.
void expectInOrder(const QString& text, const QStringList& parts);
