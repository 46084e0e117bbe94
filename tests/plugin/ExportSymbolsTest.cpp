#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// The host resolves the library's entry points by name: exactly these five, nothing else of ours.
TEST(PluginExports, DynamicSymbolTableHoldsExactlyTheFiveEntryPoints)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(KOBRIPATCH_PATH)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> exported;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        const bool function = parts.size() == 3 && QStringLiteral("TtWwi").contains(parts[1]);
        if (function)
            exported.insert(parts[2]);
    }
    const QSet<QString> expected = {QStringLiteral("DBSync"), QStringLiteral("LibExit"),
                                    QStringLiteral("Ex_F_ConsultaCargasExpedidas"),
                                    QStringLiteral("ex_impressao_frete_ctrc_quorvel"),
                                    QStringLiteral("ex_Impressao_Frete_CTRC_Dastrine")};
    EXPECT_TRUE(exported == expected) << "exported: " << QStringList(exported.values()).join(u' ').toStdString();
}

// The host's load runs the library's load steps from a constructor of the plug-in, and the order in which the
// units of one shared object initialise their static data is not defined: no unit of ours may have any to run.
// Units with such initialisation carry a _GLOBAL__sub_I_ function (prioritised ones, which the sanitizers add,
// carry a five-digit priority after it).
TEST(PluginExports, NoUnitOfTheLibraryHasStaticDataToInitialiseAtLoad)
{
    for (const char* path : {KOBRIPATCH_PATH, KOBRIPLATFORM_PATH}) {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("--defined-only"), QString::fromLocal8Bit(path)});
        ASSERT_TRUE(nm.waitForFinished(60000));
        ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
        const QString symbols = QString::fromLocal8Bit(nm.readAllStandardOutput());
        ASSERT_TRUE(symbols.contains(QLatin1String("LibraryLoad")) || symbols.contains(QLatin1String("Session")))
            << path << " has no symbol table to check";
        static const QRegularExpression initialiser(QStringLiteral("_GLOBAL__sub_I_(?!\\d{5}_)(\\S+)"));
        QStringList units;
        for (auto match = initialiser.globalMatch(symbols); match.hasNext();)
            units << match.next().captured(1);
        EXPECT_TRUE(units.isEmpty()) << path << ": " << units.join(u' ').toStdString();
    }
}
