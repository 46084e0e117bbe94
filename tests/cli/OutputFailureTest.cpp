// Every file `kobri` writes, and its standard output, meeting real failing writes: a file size limit reached in the
// middle of the file, a folder the user may not write, a device as the target. A failure says so in Portuguese and
// ends with status 1; an earlier file under that name is left as it was and nothing else is left behind.
#include "KobriProcess.h"
#include "SheetReader.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace writefailure;

namespace
{

/// Above the 32 KiB of the database's shared-memory file, below every output of the runs below.
constexpr rlim_t sizeLimit = 40 * 1024;
const QByteArray earlier = "conteúdo anterior\n";

/// The last line of what a run printed (libraries may have printed before the command's own message).
QString lastLine(const QString& text)
{
    return text.trimmed().section(u'\n', -1);
}

/// One kind of output: the command line that writes it to a given file.
struct Output {
    const char* name;
    const char* extension;
    QStringList (*arguments)(const QString& saida);
};

/// The demo database of one year ending 31/12/2025, made once with `kobri init-db`, readable and writable by the
/// unprivileged account; and the bills of 2025 of one company, to print.
class KobriOutputs : public ::testing::TestWithParam<Output>
{
public:
    static QString demo() { return dataDir->filePath(QStringLiteral("demo.db")); }
    static QStringList consulta()
    {
        return {"consulta", "--db", demo(), "--empresa", "3", "--de", "01/01/2025", "--ate", "31/12/2025"};
    }
    static QStringList imprime(const QString& saida)
    {
        return {"imprime-ctrc", "--db",  demo(),       "--layout", "dastrine", "--empresa", company, "--de",
                "01/01/2025",   "--ate", "31/12/2025", "--ctrc",   bills,      "--saida",   saida};
    }

protected:
    static void SetUpTestSuite()
    {
        dataDir = new QTemporaryDir;
        setMode(dataDir->path(), 01777);
        const KobriRun init = runKobri({"init-db", "--db", demo(), "--scale", "1", "--hoje", "31/12/2025"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        setMode(demo(), 0666);
        const KobriRun list = runKobri({"sql", "--db", demo(),
                                        "select numero_ctrc, codigo_empresa from kobri_pec.frete_ctrc where "
                                        "codigo_empresa = 3 and situacao in ('P', 'I', 'C') and "
                                        "data_emissao >= to_date('01/01/2025', 'dd/mm/yyyy')"});
        ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
        QStringList numbers;
        for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts).mid(1))
            numbers << line.section(u',', 0, 0);
        ASSERT_GT(numbers.size(), 100);
        bills = numbers.join(u',');
        company = QStringLiteral("3");
    }
    static void TearDownTestSuite()
    {
        delete dataDir;
        dataDir = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(demo()));
        setMode(out.path(), 0755);
    }

    QString target() const { return out.filePath(QStringLiteral("saida") + QLatin1String(GetParam().extension)); }
    QStringList arguments() const { return GetParam().arguments(target()); }
    void writeEarlierFile(int mode) const
    {
        QFile file(target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        setMode(target(), mode);
    }
    QString failureMessage() const
    {
        return QStringLiteral("kobri: Não foi possível gravar o arquivo \"%1\": ").arg(target());
    }
    QByteArray contents() const
    {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// A failed run: status 1, a Portuguese message naming the file, the earlier file and nothing else there.
    void expectFailureLeavesTheEarlierFile(const KobriRun& run, int mode) const
    {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(lastLine(run.err).startsWith(failureMessage())) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("Unknown error"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("[ERROR]"))) << "a library's own English lines";
        EXPECT_EQ(contents(), earlier);
        EXPECT_EQ(modeOf(target()), mode);
        EXPECT_EQ(entriesOf(out.path()), QStringList{QFileInfo(target()).fileName()});
    }

    static QTemporaryDir* dataDir;
    static QString bills;
    static QString company;
    QTemporaryDir out;
};

QTemporaryDir* KobriOutputs::dataDir = nullptr;
QString KobriOutputs::bills;
QString KobriOutputs::company;

const Output outputs[] = {
    {"Csv", ".csv",
     [](const QString& saida) {
         return KobriOutputs::consulta() + QStringList{"--saida", saida};
     }},
    {"Xlsx", ".xlsx",
     [](const QString& saida) {
         return KobriOutputs::consulta() + QStringList{"--formato", "xlsx", "--saida", saida};
     }},
    {"Xls", ".xls",
     [](const QString& saida) {
         return KobriOutputs::consulta() + QStringList{"--formato", "xls", "--saida", saida};
     }},
    {"GraficoPng", ".png",
     [](const QString& saida) {
         return KobriOutputs::consulta() + QStringList{"--grafico", saida};
     }},
    {"Pdf", ".pdf", &KobriOutputs::imprime},
    {"EscP", ".prn", &KobriOutputs::imprime},
    {"Text", ".txt", &KobriOutputs::imprime},
    {"Json", ".json", &KobriOutputs::imprime},
};

TEST_P(KobriOutputs, AReExportReplacesTheFileAndKeepsItsPermissions)
{
    writeEarlierFile(0600);
    const KobriRun run = runKobri(arguments());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_GT(contents().size(), qsizetype(sizeLimit)) << "the output must outgrow the limit of the next tests";
    EXPECT_EQ(modeOf(target()), 0600);
    EXPECT_EQ(entriesOf(out.path()), QStringList{QFileInfo(target()).fileName()});
}

TEST_P(KobriOutputs, AWriteFailingMidFileIsAnErrorAndLeavesTheEarlierFile)
{
    writeEarlierFile(0640);
    KobriStart start;
    start.limits.fileSize = sizeLimit;
    const KobriRun run = runKobri(arguments(), start);
    expectFailureLeavesTheEarlierFile(run, 0640);
}

TEST_P(KobriOutputs, AFolderTheUserMayNotWriteIsAnErrorAndLeavesTheEarlierFile)
{
    writeEarlierFile(0644);
    setMode(out.path(), 0555);
    KobriStart start;
    start.limits.unprivileged = true;
    const KobriRun run = runKobri(arguments(), start);
    setMode(out.path(), 0755);
    expectFailureLeavesTheEarlierFile(run, 0644);
}

TEST_P(KobriOutputs, AFullDeviceIsAnErrorAndStaysADevice)
{
    const QString failure = makeCharDevice(target(), 1, 7);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const KobriRun run = runKobri(arguments());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(lastLine(run.err).startsWith(failureMessage())) << run.err.toStdString();
    EXPECT_TRUE(isCharDevice(target()));
    EXPECT_EQ(entriesOf(out.path()), QStringList{QFileInfo(target()).fileName()});
}

TEST_P(KobriOutputs, TheNullDeviceTakesTheOutputAndStaysADevice)
{
    const QString failure = makeCharDevice(target(), 1, 3);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const KobriRun run = runKobri(arguments());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(isCharDevice(target()));
    EXPECT_EQ(entriesOf(out.path()), QStringList{QFileInfo(target()).fileName()});
}

INSTANTIATE_TEST_SUITE_P(EveryFile, KobriOutputs, ::testing::ValuesIn(outputs),
                         [](const ::testing::TestParamInfo<Output>& info) { return info.param.name; });

/// The same demo database, for one output of its own.
class KobriXlsx : public KobriOutputs {};

TEST_F(KobriXlsx, WorkingDataBeyondTheFileSizeLimitStillGiveTheWholeSheet)
{
    // The sheet of the first quarter is about 100 KB of XML, which packs into some 20 KB.
    const QStringList quarter = {"consulta", "--db",       demo(),  "--empresa", "3",
                                 "--de",     "01/01/2025", "--ate", "31/03/2025"};
    const KobriRun csv = runKobri(quarter);
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const qsizetype loads = csv.out.count(u'\n') - 1;
    ASSERT_GT(loads, 50);
    const QString xlsx = out.filePath(QStringLiteral("trimestre.xlsx"));
    KobriStart start;
    start.limits.fileSize = sizeLimit;
    const KobriRun run = runKobri(quarter + QStringList{"--formato", "xlsx", "--saida", xlsx}, start);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_LT(QFileInfo(xlsx).size(), qint64(sizeLimit));
    // Bands, captions, one row per load, the footer.
    EXPECT_EQ(readSheet(xlsx).value("rows").toArray().size(), loads + 3);
}

TEST(KobriStandardOutput, AFullStandardOutputIsAnError)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("vazio.db"));
    ASSERT_EQ(runKobri({"init-db", "--db", db, "--empty"}).exitCode, 0);
    const QStringList runs[] = {
        {"--help"},
        {"consulta", "--help"},
        {"sql", "--db", db, "select * from kobri.config_kobri"},
        {"consulta", "--db", db, "--empresa", "1", "--de", "01/01/2025", "--ate", "31/01/2025"},
        {"detalhe", "--db", db, "--romaneio", "1"},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        KobriStart start;
        start.standardOutputFile = QStringLiteral("/dev/full");
        const KobriRun run = runKobri(args, start);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(lastLine(run.err).startsWith(QStringLiteral("kobri: Não foi possível gravar na saída padrão")))
            << run.err.toStdString();
    }
}

} // namespace
