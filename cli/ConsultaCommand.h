#pragma once

#include <QStringList>
#include <QTextStream>

class CommandLine;
struct CommandSyntax;

/// The options of `kobri consulta`.
const CommandSyntax& consultaSyntax();

/**
 * kobri consulta --db PATH --empresa N --de DD/MM/YYYY --ate DD/MM/YYYY [--transportadora N] [--veiculo N]
 * [--usuario NAME] [--formato csv|xlsx|xls|pdf] [--saida FILE] [--grafico FILE.png|pdf]: the shipped-loads
 * consultation. CSV holds every column of the load query and goes to --saida or to @p out (not to @p out when
 * --grafico is given); XLSX and XLS, which need --saida, hold what the screen's export writes (its bands, columns
 * and footer totals), PDF what the screen prints of its grid in the grid's own layout. --grafico writes the
 * screen's three charts of the loads on one page.
 * @throws kobri::Error for bad options or dates (the consultation's own warnings), before anything is written.
 */
int consultaCommand(const QStringList& args, QTextStream& out);

/// Whether a run of `kobri consulta` with @p args paints (a spreadsheet or printout through the screen's grid, the
/// charts), and so needs the GUI application; a CSV run, or one whose options are wrong, does not.
bool consultaPaints(const QStringList& args);
