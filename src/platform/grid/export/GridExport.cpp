/*
 * Connects grid export to the user interface. SelecionarArquivoExportacao asks for a path and
 * confirms replacing an existing file, and ExportarGridExcel picks the format from the path's
 * extension. exportWithProgress passes the grid's export layout to GridExporter, with a callback
 * that moves a modal progress dialog and reports cancellation.
 */
#include "grid/export/GridExport.h"

#include "core/Error.h"
#include "grid/BandedTableView.h"
#include "grid/export/GridExporter.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <optional>

namespace kobri::grid
{

namespace
{

/// The file's extension from its last dot, dot included, with a to z in upper case.
QString upperExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot < 0 ? QString() : name.mid(dot);
    // Only ASCII a–z is raised, so the result does not depend on locale: "Dados.final.xlsx" gives
    // ".XLSX", and a name without a dot gives an empty text.
    for (QChar& c : ext) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return ext;
}

std::optional<GridExporter::Format> formatOf(const QString& path)
{
    const QString ext = upperExtension(path);
    if (ext == QLatin1String(".XLS"))
        return GridExporter::Format::Xls;
    if (ext == QLatin1String(".XLSX"))
        return GridExporter::Format::Xlsx;
    return std::nullopt;
}

bool exportWithProgress(BandedTableView* grid, const QString& path, GridExporter::Format format)
{
    const GridExportLayout layout = grid->exportLayout();
    QProgressDialog progress(QStringLiteral("Exportando dados do grid..."), QStringLiteral("Cancelar"), 0,
                             std::max<int>(1, int(layout.rows.size())), grid);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Without these settings, reaching the maximum would reset and hide the dialog before the
    // exporter's final call.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    return GridExporter::exportToFile(layout, path, format, [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

} // namespace

QString SelecionarArquivoExportacao()
{
    ui::SaveFileRequest request;
    request.title = QStringLiteral("Exportar dados do grid");
    request.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("Null");
    // The overwrite question is asked below with the application's own message dialog instead.
    request.overwritePrompt = false;
    const QString fileName = ui::saveFileDialog(request);
    if (fileName.isEmpty())
        return {};
    if (QFileInfo::exists(fileName) && ui::messageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                                                      ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mbYes)
        return {};
    return fileName;
}

void ExportarGridExcel(BandedTableView* grid)
{
    const QString fileName = SelecionarArquivoExportacao();
    if (fileName.isEmpty())
        return;
    const std::optional<GridExporter::Format> format = formatOf(fileName);
    // The extension is checked only after the user has chosen and confirmed the file, and before
    // anything is written.
    if (!format)
        throw Error(QStringLiteral("Extensão de arquivo não suportada!"));
    if (exportWithProgress(grid, fileName, *format))
        ui::messageDlg(QStringLiteral("Exportação do grid concluída."), ui::MsgKind::Information, ui::mbOK);
}

} // namespace kobri::grid
