/*
 * Runs nm -D --defined-only on the built library at KOBRIPATCH_PATH and collects the names of the
 * defined function symbols in its dynamic symbol table. The test then requires that set to equal
 * the five entry points exactly.
 */
#include <QProcess>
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
        // A line of three fields holds address, type and name. Types T/t (text), W/w (weak) and i
        // (indirect function) count as functions, so data symbols are not counted.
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
