/*
 * Runs the shipped-loads consultation from the command line. The options become a LoadFilter, an
 * output format and an optional chart path, all checked before CommandSession opens the database.
 * checkPeriod then vets the dates, LoadQuery runs, and writeResult sends the rows out as CSV, a
 * spreadsheet or a PDF printout, with the charts after it when asked. Spreadsheets and printouts
 * go through OffscreenGrid, which sets the screen's LoadGrid over the query, while CSV to a file
 * goes through FileSaveDevice so that the file only takes its name once every write succeeded.
 */
#include "ConsultaCommand.h"

#include "CommandLine.h"
#include "CommandSession.h"
#include "CsvWriter.h"
#include "core/FileSave.h"
#include "db/DataSource.h"
#include "db/DateTime.h"
#include "grid/BandedTableView.h"
#include "grid/export/GridExporter.h"
#include "host/SharedRoutines.h"
#include "loads/CompanyListQuery.h"
#include "loads/LoadChartFile.h"
#include "loads/LoadChartSeries.h"
#include "loads/LoadGrid.h"
#include "loads/LoadQuery.h"
#include "report/PdfOutput.h"

#include <QIODevice>
#include <QTextStream>
#include <numeric>
#include <optional>

using kobri::Error;
using kobri::loads::LoadFilter;

namespace {

enum class OutputFormat { Csv, Xlsx, Xls, Pdf };

// An absent or blank option gives 0. A typed date that parseShortDate rejects, with a result of 0
// or below, throws with @p label in the message.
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

LoadFilter filterOf(const CommandLine& cl)
{
    LoadFilter filter;
    // code() turns an absent option into 0, which the help texts give as "all". The codes convert
    // to double exactly, since none exceeds maxCode.
    filter.codigoEmpresa = double(cl.code(QStringLiteral("empresa")));
    filter.dataInicial = dateOption(cl, QStringLiteral("de"), QStringLiteral("inicial"));
    filter.dataFinal = dateOption(cl, QStringLiteral("ate"), QStringLiteral("final"));
    filter.sequencialTransportadora = double(cl.code(QStringLiteral("transportadora")));
    filter.codigoVeiculo = double(cl.code(QStringLiteral("veiculo")));
    return filter;
}

OutputFormat formatOf(const CommandLine& cl)
{
    // Compared case-insensitively; csv when --formato is absent.
    const QString name = cl.value(QStringLiteral("formato"), QStringLiteral("csv")).toLower();
    if (name == QLatin1String("csv"))
        return OutputFormat::Csv;
    // --saida is checked before the name, so an unknown format given without --saida reports the
    // missing file rather than the bad name.
    if (!cl.has(QStringLiteral("saida")))
        throw Error(QStringLiteral("Informe --saida ARQUIVO para o formato %1").arg(name));
    if (name == QLatin1String("xlsx"))
        return OutputFormat::Xlsx;
    if (name == QLatin1String("xls"))
        return OutputFormat::Xls;
    if (name == QLatin1String("pdf"))
        return OutputFormat::Pdf;
    throw Error(QStringLiteral("Formato desconhecido: %1 (csv, xlsx, xls ou pdf)").arg(name));
}

/// The screen's grid in its own layout, offscreen, over the result: its export and its printout are the screen's.
class OffscreenGrid {
public:
    // m_source holds the query by pointer, so @p q must outlive this object.
    explicit OffscreenGrid(kobri::db::Query& q) : m_source(&q)
    {
        // The layout is set up first and the data source attached after, in the body, once both
        // members are constructed.
        kobri::loads::LoadGrid::setUp(m_grid);
        m_grid.setDataSource(&m_source);
    }
    const kobri::grid::BandedTableView& grid() const { return m_grid; }

private:
    kobri::grid::BandedTableView m_grid;
    kobri::db::DataSource m_source;
};

void writeSpreadsheet(kobri::db::Query& q, const QString& path, kobri::grid::GridExporter::Format format)
{
    // The temporary OffscreenGrid lives until the end of this full expression, so the export reads
    // the grid while it still exists.
    kobri::grid::GridExporter::exportToFile(OffscreenGrid(q).grid().exportLayout(), path, format);
}

/// The company as the screen's selector names it ("( 01) Razão social"); its code when the list lacks it.
QString companyName(double code)
{
    // The company list is reopened on every call, which happens once per printout.
    kobri::loads::CompanyListQuery companies;
    companies.reopen();
    const kobri::db::Query& list = companies.query();
    const int key = list.fieldIndex(QStringLiteral("CODIGO_EMPRESA"));
    const int name = list.fieldIndex(QStringLiteral("RAZAO_SOCIAL"));
    for (int row = 0; row < list.recordCount(); ++row) {
        // Exact comparison as double. A code that is not in the list falls through to its digits,
        // e.g. 7 gives "7".
        if (list.cell(row, key).toDouble() == code)
            return list.cell(row, name).toString();
    }
    return QString::number(qint64(code));
}

/// The screen's printout of the grid in its own layout, saved whole or not at all.
void writePrintout(kobri::db::Query& q, const LoadFilter& filter, const QString& path)
{
    const OffscreenGrid grid(q);
    const kobri::grid::GridPrintout printout = kobri::loads::LoadGrid::printout(
        grid.grid(), companyName(filter.codigoEmpresa), kobri::db::formatShortDate(filter.dataInicial),
        kobri::db::formatShortDate(filter.dataFinal));
    // The printout is laid out at the PDF resolution before writePdf saves it to @p path.
    kobri::report::writePdf(printout.layOut(kobri::report::kPdfResolution), path);
}

/// A write-only device over a FileSave, so that a text stream goes to the file as it is written instead of being
/// held whole in memory first. Qt's streams carry no exceptions: the first failed write is kept for commit().
class FileSaveDevice : public QIODevice {
public:
    // Opened at once, since a QTextStream writes nothing to a device that is not open.
    explicit FileSaveDevice(kobri::FileSave& file) : m_file(file) { open(QIODevice::WriteOnly); }

    /// Gives the file its name. @throws Error the first failed write, or the commit's own failure
    void commit()
    {
        // A kept write failure is thrown first, so a file missing part of its text is never
        // committed.
        if (m_failure)
            throw *m_failure;
        m_file.commit();
    }

protected:
    // Write-only device: every read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        try {
            // fromRawData wraps the stream's buffer without copying it, so the bytes are only
            // valid during this call.
            m_file.write(QByteArray::fromRawData(data, size));
            return size;
        } catch (const Error& e) {
            // The Error is kept for commit(), and returning -1 reports the failure to the stream
            // instead.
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
    // Empty when --grafico is absent. A given path must end in an extension that LoadChartFile
    // supports, and it is checked here before any query runs.
    const QString path = cl.value(QStringLiteral("grafico"));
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
    // Company 0 reads as every company. The carrier and vehicle are named only when nonzero; for
    // example, vehicle 12 appends ", veículo 12".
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
    // Row indexes 0 to recordCount()-1, so the charts cover the whole result.
    std::vector<int> rows(size_t(q.recordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    kobri::loads::LoadChartFile::writePage(kobri::loads::LoadChartSeries::compute(q, rows), chartHeading(filter), path);
}

void writeResult(kobri::db::Query& q, const LoadFilter& filter, OutputFormat format, const CommandLine& cl,
                 QTextStream& out)
{
    const QString path = cl.value(QStringLiteral("saida"));
    // formatOf already refused PDF, XLSX and XLS without --saida, so @p path is set for them.
    if (format == OutputFormat::Pdf)
        return writePrintout(q, filter, path);
    if (format == OutputFormat::Csv) {
        // With --grafico and no --saida the CSV is skipped, so nothing goes to @p out.
        if (path.isEmpty() && cl.has(QStringLiteral("grafico")))
            return;
        if (path.isEmpty())
            writeCsv(q, out);
        else
            writeCsvFile(path, q);
        return;
    }
    const auto sheet =
        format == OutputFormat::Xlsx ? kobri::grid::GridExporter::Format::Xlsx : kobri::grid::GridExporter::Format::Xls;
    writeSpreadsheet(q, path, sheet);
}

} // namespace

// Built on the first call and shared after it. The order of the options here is the order in which
// help() lists them.
const CommandSyntax& consultaSyntax()
{
    static const CommandSyntax syntax{
        QStringLiteral("consulta"),
        QStringLiteral("--db ARQUIVO|URI --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA [--transportadora N] "
                       "[--veiculo N] [--usuario NOME] [--formato csv|xlsx|xls|pdf] [--saida ARQUIVO] "
                       "[--grafico ARQUIVO.png|pdf]"),
        QStringLiteral("Consulta de cargas expedidas: um romaneio por linha, em CSV com todas as colunas da consulta, "
                       "na planilha que a tela exporta ou no PDF que a tela imprime."),
        {commonOptions::database(),
         {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("código da empresa (0: todas)")},
         {QStringLiteral("de"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data inicial dos romaneios")},
         {QStringLiteral("ate"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data final dos romaneios")},
         {QStringLiteral("transportadora"), QStringLiteral("N"),
          QStringLiteral("código da transportadora (padrão 0: todas)")},
         {QStringLiteral("veiculo"), QStringLiteral("N"), QStringLiteral("código do veículo (padrão 0: todos)")},
         commonOptions::user(),
         {QStringLiteral("formato"), QStringLiteral("csv|xlsx|xls|pdf"),
          QStringLiteral("formato da saída (padrão: csv)")},
         {QStringLiteral("saida"), QStringLiteral("ARQUIVO"),
          QStringLiteral("arquivo gravado; sem ele o CSV vai para a saída padrão (xlsx, xls e pdf exigem o arquivo)")},
         {QStringLiteral("grafico"), QStringLiteral("ARQUIVO.png|pdf"),
          QStringLiteral("grava os três gráficos da consulta numa página PNG ou PDF; com ele o CSV só é gravado "
                         "com --saida")}}};
    return syntax;
}

bool consultaPaints(const QStringList& args)
{
    try {
        const CommandLine cl(args, consultaSyntax());
        // Any option error gives false, so the run starts without the GUI and consultaCommand then
        // reports the same error.
        return formatOf(cl) != OutputFormat::Csv || cl.has(QStringLiteral("grafico"));
    } catch (const Error&) {
        return false;
    }
}

int consultaCommand(const QStringList& args, QTextStream& out)
{
    // All option checks come before the session, so bad options fail before the database is
    // opened.
    const CommandLine cl(args, consultaSyntax());
    const QString db = cl.required(QStringLiteral("db"));
    // Only the presence of --empresa is checked here; filterOf reads its value through code().
    cl.required(QStringLiteral("empresa"));
    const LoadFilter filter = filterOf(cl);
    const OutputFormat format = formatOf(cl);
    const QString chartPath = chartPathOf(cl);
    CommandSession session(db, cl.value(QStringLiteral("usuario")));
    // The period is checked after the session opens but before the query, so a bad period writes
    // nothing.
    if (const std::optional<PeriodProblem> problem = checkPeriod(filter.dataInicial, filter.dataFinal))
        throw Error(problem->message);
    kobri::loads::LoadQuery loads;
    loads.open(filter);
    writeResult(loads.query(), filter, format, cl, out);
    // The charts are written after the tabular output, from the same open query.
    if (!chartPath.isEmpty())
        writeCharts(loads.query(), filter, chartPath);
    return 0;
}
