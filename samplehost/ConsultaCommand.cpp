/*
 * Runs the "consulta" sub-command headless. All options are parsed and checked before a database
 * session opens. The load query then runs with the filter built from them, and its result goes out
 * as CSV (on out or to a file) or as the screen's spreadsheet, with an optional page of charts.
 * Warnings the search would show are captured and rethrown as errors. Files are written through a
 * FileSave device that carries write failures to the commit.
 */
#include "ConsultaCommand.h"

#include "CommandLine.h"
#include "CommandSession.h"
#include "CsvWriter.h"
#include "core/FileSave.h"
#include "db/DataSource.h"
#include "db/DateTime.h"
#include "grid/BandedTableView.h"
#include "grid/GridExporter.h"
#include "loads/LoadChartFile.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadGrid.h"
#include "loads/LoadQuery.h"
#include "ui/Dialogs.h"

#include <QIODevice>
#include <QTextStream>
#include <numeric>
#include <optional>

using kobri::Error;
using kobri::loads::LoadFilter;

namespace {

enum class OutputFormat { Csv, Xlsx, Xls };

// An absent or blank option gives 0. Any other text must parse to a positive date, and otherwise
// the error names the label, as in "Data inicial inválida".
double dateOption(const CommandLine& cl, const QString& name, const QString& label)
{
    const QString text = cl.value(name).trimmed();
    if (text.isEmpty())
        return 0;
    const double date = kobri::db::parseShortDate(text);
    if (date <= 0)
        throw Error(QStringLiteral("ATENÇÃO: Data %1 inválida: %2 (use DD/MM/AAAA).").arg(label, text));
    return date;
}

/// Keeps the text of the warnings shown while it lives instead of showing them.
class WarningCapture {
public:
    // While the object lives, every message shown through kobri::ui is answered OK without
    // appearing. Each text replaces the previous one, so only the last is kept.
    WarningCapture()
    {
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            m_text = text;
            return int(kobri::ui::mbOK);
        });
    }
    // Clearing the answerer on destruction restores normal messages, also when search() throws.
    ~WarningCapture() { kobri::ui::setMessageAnswerer({}); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

/// The consultation's search, its date warning turned into the command's error.
void search(kobri::loads::LoadQuery& loads)
{
    const WarningCapture warning;
    if (!loads.search())
        throw Error(warning.text());
}

LoadFilter filterOf(const CommandLine& cl)
{
    LoadFilter filter;
    filter.codigoEmpresa = double(cl.code(QStringLiteral("empresa")));
    filter.dataInicial = dateOption(cl, QStringLiteral("de"), QStringLiteral("inicial"));
    filter.dataFinal = dateOption(cl, QStringLiteral("ate"), QStringLiteral("final"));
    filter.sequencialTransportadora = double(cl.code(QStringLiteral("transportadora")));
    filter.codigoVeiculo = double(cl.code(QStringLiteral("veiculo")));
    return filter;
}

OutputFormat formatOf(const CommandLine& cl)
{
    // The name is compared lower-cased, so "XLSX" selects Xlsx. An absent option means csv.
    const QString name = cl.value(QStringLiteral("formato"), QStringLiteral("csv")).toLower();
    if (name == QLatin1String("csv"))
        return OutputFormat::Csv;
    // The file is checked before the name, so "--formato ods" without --saida reports the missing
    // --saida rather than the unknown format.
    if (!cl.has(QStringLiteral("saida")))
        throw Error(QStringLiteral("Informe --saida ARQUIVO para o formato %1").arg(name));
    if (name == QLatin1String("xlsx"))
        return OutputFormat::Xlsx;
    if (name == QLatin1String("xls"))
        return OutputFormat::Xls;
    throw Error(QStringLiteral("Formato desconhecido: %1 (csv, xlsx ou xls)").arg(name));
}

/// The screen's grid, offscreen, over the result: its spreadsheet export is the screen's export.
void writeSpreadsheet(kobri::db::Query& q, const QString& path, kobri::grid::GridExporter::Format format)
{
    // LoadGrid::setUp gives the offscreen grid the screen's set-up, so the exported file matches
    // what the screen exports.
    kobri::grid::BandedTableView grid;
    kobri::loads::LoadGrid::setUp(grid);
    kobri::db::DataSource source(&q);
    grid.setDataSource(&source);
    kobri::grid::GridExporter::exportToFile(grid.exportLayout(), path, format);
}

/// A write-only device over a FileSave, so that a text stream goes to the file as it is written instead of being
/// held whole in memory first. Qt's streams carry no exceptions: the first failed write is kept for commit().
class FileSaveDevice : public QIODevice {
public:
    // The device opens itself write-only, so a stream can write to it as soon as it is built.
    explicit FileSaveDevice(kobri::FileSave& file) : m_file(file) { open(QIODevice::WriteOnly); }

    /// Gives the file its name. @throws Error the first failed write, or the commit's own failure
    void commit()
    {
        // When a write has failed, that error is thrown and the file is not committed.
        if (m_failure)
            throw *m_failure;
        m_file.commit();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Each chunk the stream flushes goes straight to FileSave::write, and fromRawData wraps the
    // buffer without copying it. A thrown Error is stored and -1 tells the stream the write
    // failed.
    qint64 writeData(const char* data, qint64 size) override
    {
        try {
            m_file.write(QByteArray::fromRawData(data, size));
            return size;
        } catch (const Error& e) {
            m_failure.emplace(e);
            return -1;
        }
    }

private:
    kobri::FileSave& m_file;
    std::optional<Error> m_failure;
};

void writeCsvFile(const QString& path, const kobri::db::Query& q)
{
    kobri::FileSave file(path);
    FileSaveDevice device(file);
    {
        QTextStream stream(&device);
        writeCsv(q, stream);
    }
    device.commit();
}

/// The chart file asked for with --grafico, checked before anything runs; empty when none.
QString chartPathOf(const CommandLine& cl)
{
    const QString path = cl.value(QStringLiteral("grafico"));
    // The path is checked only when --grafico is given, so an absent option yields an empty path.
    // A path such as "a.txt" is refused before the database opens.
    if (cl.has(QStringLiteral("grafico")) && !kobri::loads::LoadChartFile::supports(path))
        throw Error(QStringLiteral("Informe o gráfico como ARQUIVO.png ou ARQUIVO.pdf: %1").arg(path));
    return path;
}

/// What the chart page says above the charts: the period and the filters.
QString chartHeading(const LoadFilter& filter)
{
    QString heading =
        QStringLiteral("Cargas expedidas de %1 a %2")
            .arg(kobri::db::formatShortDate(filter.dataInicial), kobri::db::formatShortDate(filter.dataFinal));
    // Example: empresa 3, transportadora 0 and veículo 7 end the heading with ", empresa 3,
    // veículo 7". The qint64 casts print the codes without decimals.
    heading += filter.codigoEmpresa == 0 ? QStringLiteral(", todas as empresas")
                                         : QStringLiteral(", empresa %1").arg(qint64(filter.codigoEmpresa));
    if (filter.sequencialTransportadora != 0)
        heading += QStringLiteral(", transportadora %1").arg(qint64(filter.sequencialTransportadora));
    if (filter.codigoVeiculo != 0)
        heading += QStringLiteral(", veículo %1").arg(qint64(filter.codigoVeiculo));
    return heading;
}

/// The consultation's three charts over every load of the result, on one page.
void writeCharts(const kobri::db::Query& q, const LoadFilter& filter, const QString& path)
{
    // The row list holds every index of the result, e.g. {0, 1, 2} for three loads, so the series
    // cover all rows.
    std::vector<int> rows(size_t(q.recordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    kobri::loads::LoadChartFile::writePage(kobri::loads::LoadChartSeries::compute(q, rows), chartHeading(filter), path);
}

void writeResult(kobri::db::Query& q, OutputFormat format, const CommandLine& cl, QTextStream& out)
{
    const QString path = cl.value(QStringLiteral("saida"));
    if (format == OutputFormat::Csv) {
        // With --grafico and no --saida the CSV is skipped, so nothing goes to out and only the
        // chart is written.
        if (path.isEmpty() && cl.has(QStringLiteral("grafico")))
            return;
        if (path.isEmpty())
            writeCsv(q, out);
        else
            writeCsvFile(path, q);
        return;
    }
    // formatOf has already required --saida for these formats, so path is not empty here.
    const auto sheet =
        format == OutputFormat::Xlsx ? kobri::grid::GridExporter::Format::Xlsx : kobri::grid::GridExporter::Format::Xls;
    writeSpreadsheet(q, path, sheet);
}

} // namespace

const CommandSyntax& consultaSyntax()
{
    // Built once on first use and shared by consultaPaints and consultaCommand.
    static const CommandSyntax syntax{
        QStringLiteral("consulta"),
        QStringLiteral("--db ARQUIVO|URI --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--transportadora N] "
                       "[--veiculo N] [--usuario NOME] [--formato csv|xlsx|xls] [--saida ARQUIVO] "
                       "[--grafico ARQUIVO.png|pdf]"),
        QStringLiteral("Consulta de cargas expedidas: um romaneio por linha, em CSV com todas as colunas da consulta "
                       "ou na planilha que a tela exporta."),
        {commonOptions::database(),
         {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("código da empresa (0: todas)")},
         {QStringLiteral("de"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data inicial dos romaneios")},
         {QStringLiteral("ate"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data final dos romaneios")},
         {QStringLiteral("transportadora"), QStringLiteral("N"),
          QStringLiteral("código da transportadora (padrão 0: todas)")},
         {QStringLiteral("veiculo"), QStringLiteral("N"), QStringLiteral("código do veículo (padrão 0: todos)")},
         commonOptions::user(),
         {QStringLiteral("formato"), QStringLiteral("csv|xlsx|xls"), QStringLiteral("formato da saída (padrão: csv)")},
         {QStringLiteral("saida"), QStringLiteral("ARQUIVO"),
          QStringLiteral("arquivo gravado; sem ele o CSV vai para a saída padrão (xlsx e xls exigem o arquivo)")},
         {QStringLiteral("grafico"), QStringLiteral("ARQUIVO.png|pdf"),
          QStringLiteral("grava os três gráficos da consulta numa página PNG ou PDF; com ele o CSV só é gravado "
                         "com --saida")}}};
    return syntax;
}

bool consultaPaints(const QStringList& args)
{
    // Answers true when the run will draw, that is, a spreadsheet or a chart. Arguments that fail
    // to parse or validate answer false instead of throwing.
    try {
        const CommandLine cl(args, consultaSyntax());
        return formatOf(cl) != OutputFormat::Csv || cl.has(QStringLiteral("grafico"));
    } catch (const Error&) {
        return false;
    }
}

int consultaCommand(const QStringList& args, QTextStream& out)
{
    // Every option, the chart path included, is read and checked before CommandSession connects,
    // so a wrong option never opens the database.
    const CommandLine cl(args, consultaSyntax());
    const QString db = cl.required(QStringLiteral("db"));
    // Only the presence of --empresa is checked here; filterOf reads its value.
    cl.required(QStringLiteral("empresa"));
    const LoadFilter filter = filterOf(cl);
    const OutputFormat format = formatOf(cl);
    const QString chartPath = chartPathOf(cl);
    CommandSession session(db, cl.value(QStringLiteral("usuario")));
    kobri::loads::LoadQuery loads;
    loads.setFilter(filter);
    search(loads);
    // The result is written before the charts, and both read the same query.
    writeResult(loads.query(), format, cl, out);
    if (!chartPath.isEmpty())
        writeCharts(loads.query(), filter, chartPath);
    return 0;
}
