// `kobri` as people and scripts use it: the help of every option, the usage for a wrong command, a clean stderr when
// a batch command succeeds, and numbers as the server computes them, on the demo database.
#include "KobriProcess.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList commandNames = {"init-db", "sql", "consulta", "detalhe", "imprime-ctrc"};

QProcessEnvironment withoutRuntimeFolder()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}

TEST(KobriHelp, DescribesEveryOptionOfEveryCommandOnStdout)
{
    struct Case {
        const char* command;
        QStringList options;
    };
    const Case cases[] = {
        {"init-db", {"--db", "--scale", "--empty", "--hoje", "--substituir"}},
        {"sql", {"--db", "--usuario", "--param", "--file"}},
        {"consulta",
         {"--db", "--empresa", "--de", "--ate", "--transportadora", "--veiculo", "--usuario", "--formato", "--saida"}},
        {"detalhe", {"--db", "--romaneio", "--usuario"}},
        {"imprime-ctrc", {"--db", "--layout", "--empresa", "--de", "--ate", "--ctrc", "--saida", "--usuario"}},
    };
    const KobriRun all = runKobri({"--help"});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.err.toStdString(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (const QStringList& args :
             {QStringList{c.command, "--help"}, QStringList{c.command, "--db", "x", "--help"}}) {
            const KobriRun one = runKobri(args);
            EXPECT_EQ(one.exitCode, 0) << args.join(' ').toStdString();
            EXPECT_EQ(one.err.toStdString(), "");
            EXPECT_TRUE(one.out.startsWith(QStringLiteral("uso: kobri ") + c.command)) << one.out.toStdString();
            for (const QString& option : c.options + QStringList{"--help"}) {
                // A line of its own that names the option and says what it is for.
                const QRegularExpression line(QStringLiteral("^  %1( \\S+)? +\\S.*$").arg(option),
                                              QRegularExpression::MultilineOption);
                EXPECT_TRUE(one.out.contains(line)) << option.toStdString() << " in\n" << one.out.toStdString();
            }
            EXPECT_TRUE(all.out.contains(one.out)) << "kobri --help shows the help of " << c.command;
        }
    }
}

TEST(KobriUsage, AWrongOrMissingCommandGetsTheUsageOnStderrWithStatusTwo)
{
    for (const QStringList& args : {QStringList{}, QStringList{"nada"}, QStringList{"-h"}, QStringList{"--db", "x"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KobriRun run = runKobri(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out.toStdString(), "");
        EXPECT_TRUE(run.err.startsWith("uso: kobri COMANDO")) << run.err.toStdString();
        for (const QString& name : commandNames)
            EXPECT_TRUE(run.err.contains(QStringLiteral("uso: kobri ") + name + u' ')) << name.toStdString();
    }
}

TEST(KobriServerAddress, IsRefusedWithAPasswordOrTwoUsersOrWithoutHostOrDatabase)
{
    struct Case {
        QStringList args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--db", "postgresql://kobri:Segredo99@127.0.0.1:5432/kobri"}, "senha do banco não vai na linha de comando"},
        {{"--db", "postgresql://kobri@127.0.0.1:5432/kobri", "--usuario", "outro"}, "não nos dois"},
        {{"--db", "postgresql://kobri@127.0.0.1:5432/"}, "Endereço do servidor inválido"},
        {{"--db", "postgresql:///kobri"}, "Endereço do servidor inválido"},
    };
    for (const Case& c : cases) {
        for (const QStringList& command :
             {QStringList{"sql", "select 1 from dual"}, QStringList{"detalhe", "--romaneio", "1"}}) {
            const QStringList args = QStringList{command.front()} + c.args + command.mid(1);
            SCOPED_TRACE(args.join(' ').toStdString());
            const KobriRun run = runKobri(args);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_EQ(run.out.toStdString(), "");
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mentions))) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(u"Segredo99")) << "the password is never repeated";
        }
    }
}

TEST(KobriInitDb, ATodayWhoseYearOfLoadsFallsBefore1900IsRefused)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("antigo.db"));
    for (const char* today : {"01/01/0001", "31/12/1899", "31/12/1900"}) {
        SCOPED_TRACE(today);
        const KobriRun run = runKobri({"init-db", "--db", db, "--empty", "--hoje", today});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Data inválida em --hoje: %1").arg(QLatin1String(today))))
            << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(db));
    }
    EXPECT_EQ(runKobri({"init-db", "--db", db, "--empty", "--hoje", "01/01/1901"}).exitCode, 0);
}

TEST(KobriCodes, CodesAndCompaniesAreWholeNumbersFromZeroTo2147483647)
{
    const QStringList period = {"--de", "01/01/2025", "--ate", "31/01/2025"};
    struct Option {
        QStringList before; ///< the command line up to the option
        const char* option;
        QStringList after;
        bool list = false; ///< takes codes separated by commas
    };
    const Option options[] = {
        {{"consulta", "--db", "nao-existe.db"}, "--empresa", period},
        {QStringList{"consulta", "--db", "nao-existe.db", "--empresa", "1"} + period, "--transportadora", {}},
        {QStringList{"consulta", "--db", "nao-existe.db", "--empresa", "1"} + period, "--veiculo", {}},
        {{"detalhe", "--db", "nao-existe.db"}, "--romaneio", {}},
        {{"imprime-ctrc", "--db", "nao-existe.db", "--layout", "dastrine"},
         "--empresa",
         period + QStringList{"--ctrc", "1", "--saida", "x.pdf"}},
        {QStringList{"imprime-ctrc", "--db", "nao-existe.db", "--layout", "dastrine", "--empresa", "1"} + period,
         "--ctrc",
         {"--saida", "x.pdf"},
         true},
    };
    const QStringList refused = {"nan", "inf", "-inf", "1e20", "1e3",        "1.5",
                                 "1,5", "-1",  "+1",   "0x10", "2147483648", "99999999999999999999",
                                 "",    "um"};
    // Blanks around the number and leading zeros, however many, change nothing.
    const QStringList accepted = {"0", "7", "2147483647", " 12 ", " 1", "1 ", "01", "00000000001",
                                  "0000000000002147483647", "000"};
    for (const Option& o : options) {
        for (const QString& value : refused + accepted) {
            if (o.list && value.contains(u','))
                continue; // a list of two codes
            const QStringList args = o.before + QStringList{o.option, value} + o.after;
            SCOPED_TRACE(args.join(' ').toStdString());
            const KobriRun run = runKobri(args);
            EXPECT_EQ(run.exitCode, 1);
            const bool refusedValue = run.err.contains(QStringLiteral("inválido"));
            EXPECT_EQ(refusedValue, refused.contains(value)) << run.err.toStdString();
            if (refusedValue)
                EXPECT_TRUE(run.err.contains(QStringLiteral("número inteiro de 0 a 2147483647")))
                    << run.err.toStdString();
        }
    }
}

/// The demo database of one year ending 31/12/2025, made once with `kobri init-db`.
class KobriOnDemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        initDb = runKobri({"init-db", "--db", demo(), "--scale", "1", "--hoje", "31/12/2025"}, withoutRuntimeFolder());
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override { ASSERT_EQ(initDb.exitCode, 0) << initDb.err.toStdString(); }

    static QString demo() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString file(const QString& name) { return dir->filePath(name); }
    static KobriRun sql(const QString& statement) { return runKobri({"sql", "--db", demo(), statement}); }

    static QTemporaryDir* dir;
    static KobriRun initDb;
};

QTemporaryDir* KobriOnDemoData::dir = nullptr;
KobriRun KobriOnDemoData::initDb;

/// The fields of the second line of a CSV without quoted fields.
QStringList firstRow(const QString& csv)
{
    return csv.split(u'\n').value(1).split(u',');
}

TEST_F(KobriOnDemoData, BatchCommandsThatSucceedSayNothingOnStderr)
{
    EXPECT_EQ(initDb.err.toStdString(), "");
    const QStringList bill = firstRow(sql("select numero_ctrc, codigo_empresa from kobri_pec.frete_ctrc "
                                          "where situacao in ('P', 'I', 'C') and rownum = 1")
                                          .out);
    ASSERT_EQ(bill.size(), 2);
    const QStringList year = {"--de", "01/01/2025", "--ate", "31/12/2025"};
    const QStringList consulta = QStringList{"consulta", "--db", demo(), "--empresa", "0"} + year;
    const QStringList runs[] = {
        {"sql", "--db", demo(), "select sum(valor_frete) from kobri_ven.romaneio"},
        consulta,
        consulta + QStringList{"--formato", "xlsx", "--saida", file("cargas.xlsx")},
        consulta + QStringList{"--formato", "xls", "--saida", file("cargas.xls")},
        {"detalhe", "--db", demo(), "--romaneio", "1"},
        QStringList{"imprime-ctrc", "--db", demo(), "--layout", "dastrine", "--empresa", bill[1], "--ctrc", bill[0],
                    "--saida", file("ctrc.pdf")} +
            year,
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const KobriRun run = runKobri(args, withoutRuntimeFolder());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err.toStdString(), "");
    }
}

// A consultation written as CSV starts no GUI (no platform plug-in, no fonts): with a platform that does not exist it
// still writes the same CSV, while a spreadsheet, drawn through the screen's grid, cannot start.
TEST_F(KobriOnDemoData, ConsultaAsCsvRunsWithoutTheGui)
{
    const QStringList consulta = {"consulta", "--db",       demo(),  "--empresa", "1",
                                  "--de",     "01/01/2025", "--ate", "31/03/2025"};
    QProcessEnvironment noPlatform = QProcessEnvironment::systemEnvironment();
    noPlatform.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nenhuma"));
    const KobriRun withGui = runKobri(consulta);
    const KobriRun withoutGui = runKobri(consulta, noPlatform);
    ASSERT_EQ(withoutGui.exitCode, 0) << withoutGui.err.toStdString();
    EXPECT_EQ(withoutGui.err.toStdString(), "");
    EXPECT_GT(withoutGui.out.count(u'\n'), 100);
    EXPECT_EQ(withoutGui.out, withGui.out);
    const KobriRun spreadsheet =
        runKobri(consulta + QStringList{"--formato", "xlsx", "--saida", file("cargas.xlsx")}, noPlatform);
    EXPECT_NE(spreadsheet.exitCode, 0);
}

/**
 * The exact decimal sum over the rows of a SQLite query of the product of each row's values, computed by Python's
 * decimal module from the values stored in the file (rows with a null are left out): a reader independent of the
 * engine under test.
 */
QString exactSum(const QString& database, const QString& rows)
{
    const char* script = R"PY(
import sqlite3, sys
from decimal import Decimal
total = Decimal(0)
for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2]):
    if None not in row:
        term = Decimal(1)
        for value in row:
            term *= Decimal(repr(value))
        total += term
print(format(total.normalize(), 'f'))
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), database, rows});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

TEST_F(KobriOnDemoData, SqlTellsAQueryByTheColumnsItReturnsNotByItsFirstWord)
{
    const struct {
        const char* statement;
        const char* out;
    } cases[] = {
        {"/* c */ select 1 um from dual", "UM\n1\n"},
        {"  /* um */ /* dois */\n  select 2 dois from dual -- fim", "DOIS\n2\n"},
        {"with t as (select 3 tres from dual) select tres from t", "TRES\n3\n"},
        {"select 4 quatro from dual where 1 = 0", "QUATRO\n"},
        {"/* c */ update kobri.config_kobri set dias_vencimento_padrao = dias_vencimento_padrao",
         "1 row(s) affected\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const KobriRun run = sql(QString::fromUtf8(c.statement));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out);
    }
}

TEST_F(KobriOnDemoData, SqlSumsAndProductsOfStoredDecimalsAreExact)
{
    struct Case {
        const char* statement; ///< through `kobri sql`
        const char* rows;      ///< the same values read straight from the file
    };
    const Case cases[] = {
        {"select sum(valor_frete) from kobri_ven.romaneio", "SELECT VALOR_FRETE FROM KOBRI_VEN__ROMANEIO"},
        {"select sum(valor_total) from kobri_mat.nota_saida", "SELECT VALOR_TOTAL FROM KOBRI_MAT__NOTA_SAIDA"},
        {"select sum(valor_total) from kobri_mat.nota_entrada", "SELECT VALOR_TOTAL FROM KOBRI_MAT__NOTA_ENTRADA"},
        {"select max(total) from (select sum(valor_total) over () total from kobri_mat.nota_saida)",
         "SELECT VALOR_TOTAL FROM KOBRI_MAT__NOTA_SAIDA"},
        {"select sum(quantidade * preco_unitario) from kobri_ven.item_pedido",
         "SELECT QUANTIDADE, PRECO_UNITARIO FROM KOBRI_VEN__ITEM_PEDIDO"},
        {"select sum(kobri_ven.valor_pedido(sequencial_pedido)) from kobri_ven.pedido",
         "SELECT I.QUANTIDADE, I.PRECO_UNITARIO FROM KOBRI_VEN__PEDIDO P "
         "JOIN KOBRI_VEN__ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const KobriRun run = sql(QString::fromUtf8(c.statement));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(firstRow(run.out).value(0).toStdString(), exactSum(demo(), QString::fromUtf8(c.rows)).toStdString());
    }
}

TEST_F(KobriOnDemoData, ConsultaGivesAmountsAndRatiosWithTheirOwnDecimals)
{
    const KobriRun run =
        runKobri({"consulta", "--db", demo(), "--empresa", "0", "--de", "01/01/2025", "--ate", "31/12/2025"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1000);
    const QStringList header = lines.first().split(u',');
    struct Case {
        const char* column;
        int decimals; ///< at most, as the server gives them
    };
    // Order values, and so VALOR_CARGA, are quantities in kilograms (3 decimals) times prices in cents.
    const Case cases[] = {
        {"CAPACIDADE_CARGA", 2}, {"VALOR_CARGA", 5},         {"VALOR_FRETE", 2},      {"VALOR_PAGO_CTE", 2},
        {"DIFERENCA", 2},        {"PERCENTUAL_OCUPACAO", 2}, {"PERCENTUAL_FRETE", 2}, {"TOTAL_PERCENTUAL_FRETE", 2},
        {"CUSTO_FRETE", 4},      {"TOTAL_CUSTO_FRETE", 4},   {"CUSTO_FRETE_TON", 1},  {"TOTAL_CUSTO_FRETE_TON", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const qsizetype column = header.indexOf(QString::fromLatin1(c.column));
        ASSERT_GE(column, 0);
        const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d{1,%1})?$").arg(c.decimals));
        int wrong = 0;
        for (qsizetype row = 1; row < lines.size(); ++row) {
            const QString value = lines[row].split(u',').value(column);
            if (!value.isEmpty() && !number.match(value).hasMatch() && wrong++ < 3)
                ADD_FAILURE() << "line " << row << ": " << value.toStdString();
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
