// The library's life as the host sees it, from the load to LibExit and past it. One life per process: run once
// as a host without translations of its own and once as a host that brings them (KOBRI_HOST_QT_PORTUGUESE).
#include "PluginSession.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString qtCancelCaption()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

void expectRefused(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "the call was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "A biblioteca já foi encerrada (LibExit) e não atende mais chamadas.");
    }
}

} // namespace

TEST(Lifecycle, QtSpeaksPortugueseWhileLoadedAndTheExportsRefuseClearlyAfterLibExit)
{
    const bool hostTranslates = qEnvironmentVariableIsSet("KOBRI_HOST_QT_PORTUGUESE");
    QTranslator hostTranslation;
    if (hostTranslates) {
        ASSERT_TRUE(hostTranslation.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&hostTranslation);
    }
    ASSERT_EQ(qtCancelCaption(), hostTranslates ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"));

    PluginLibrary& plugin = PluginSession::get().plugin();
    EXPECT_EQ(qtCancelCaption(), QStringLiteral("Cancelar"));

    plugin.LibExit();
    EXPECT_EQ(qtCancelCaption(), hostTranslates ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"))
        << "the library removes only what it installed";
    expectRefused([&] { plugin.DBSync(0, 1, 0); });
    expectRefused([&] { plugin.Ex_F_ConsultaCargasExpedidas(0, 0); });
    int form = 0;
    expectRefused([&] { plugin.ex_Impressao_Frete_CTRC_Dastrine(&form); });
    expectRefused([&] { plugin.ex_impressao_frete_ctrc_quorvel(&form); });
    plugin.LibExit(); // a second LibExit does nothing
}
