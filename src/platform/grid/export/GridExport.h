#pragma once

#include <QString>

namespace kobri::grid
{

class BandedTableView;

/**
 * @brief Asks for the file to export a grid to: a save dialog titled "Exportar dados do grid" offering
 * "Excel XLSX (*.xlsx)" and "Excel XLS (*.xls)"; a file that already exists is replaced only after the user
 * confirms "Arquivo já existe. Deseja substituí-lo?".
 * @returns the chosen full path, or an empty text when cancelled or not confirmed.
 */
QString SelecionarArquivoExportacao();

/**
 * @brief Exports a grid to the XLS or XLSX file the user chooses (by its extension, in any letter case):
 * every row in the order shown, band and column captions, native numbers and dates, footer totals. Shows
 * "Exportação do grid concluída." when done; a large export shows a progress dialog that can cancel it.
 * Cancelling the file choice, declining to replace a file or cancelling the progress ends it silently.
 * @throws kobri::Error "Extensão de arquivo não suportada!" for any other extension (nothing is written),
 * and kobri::Error when the file cannot be written (no file is left under the chosen name).
 */
void ExportarGridExcel(BandedTableView* grid);

} // namespace kobri::grid
