/*
 * Runs the kobri and kobri-galeria executables as child processes, taking them from the directory
 * in KOBRI_BIN_DIR. The suite first creates a demo database in a temporary directory with "kobri
 * init-db". Each test then runs the gallery with --db pointing at that database plus its own
 * arguments, and checks the exit code, standard output or error, and any picture written.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// kobri-galeria run as a process on a fresh demo database, the way its pictures are made for the documentation.
namespace {

QString binary(const QString& name)
{
    return qEnvironmentVariable("KOBRI_BIN_DIR") + QLatin1Char('/') + name;
}

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

Finished run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(binary(program), arguments);
    // The wait lasts up to two minutes; on timeout the process is killed and a failure recorded,
    // but its output is still returned.
    if (!process.waitForFinished(120000)) {
        process.kill();
        ADD_FAILURE() << program.toStdString() << " did not finish";
    }
    // A crash or kill yields -1, so it can never be mistaken for exit code 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class GalleryProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const Finished init =
            run(QStringLiteral("kobri"), {QStringLiteral("init-db"), QStringLiteral("--db"), database()});
        // If init-db fails, its standard error is shown with the failure.
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString database() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString file(const QString& name) { return dir->filePath(name); }

    static Finished gallery(const QStringList& arguments)
    {
        return run(QStringLiteral("kobri-galeria"), QStringList{QStringLiteral("--db"), database()} + arguments);
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* GalleryProcess::dir = nullptr;

TEST_F(GalleryProcess, ScreenshotSavesTheMainWindowAndExits)
{
    const Finished r = gallery({QStringLiteral("--screenshot"), file(QStringLiteral("galeria.png"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("GalleryWindow salva em"))) << r.out.toStdString();
    EXPECT_FALSE(QImage(file(QStringLiteral("galeria.png"))).isNull());
}

TEST_F(GalleryProcess, OpeningTheMultiSelectEntrySavesTheMultiSelectDialog)
{
    const QString picture = file(QStringLiteral("selecao.png"));
    const Finished r = gallery(
        {QStringLiteral("--abrir"), QStringLiteral("selecao-multipla"), QStringLiteral("--screenshot"), picture});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The error dialog, had the statement failed, would be the window saved instead.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("F_PesquisaGlobal5Report salva em"))) << r.out.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 500);
}

TEST_F(GalleryProcess, BadArgumentsAreRefusedWithAClearMessage)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // An unknown entry exits with 2 and lists the known entries, starting with pesquisa-global.
    // The second case passes another --db naming a file that does not exist, which exits with 1.
    const Case cases[] = {
        {{QStringLiteral("--abrir"), QStringLiteral("nenhuma")},
         2,
         QStringLiteral("Entrada desconhecida: nenhuma. Entradas: pesquisa-global,")},
        {{QStringLiteral("--db"), file(QStringLiteral("falta.db"))},
         1,
         QStringLiteral("Banco de dados não encontrado: ") + file(QStringLiteral("falta.db"))},
    };
    for (const Case& c : cases) {
        const Finished r = gallery(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // Checked with contains because standard error may hold more than the expected message.
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

} // namespace
