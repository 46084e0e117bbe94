/*
 * Runs the "detalhe" sub-command. It checks its three options, opens the embedded file as the
 * session user (default "kobri") and writes the documents of one load as CSV on out.
 */
#include "DetalheCommand.h"

#include "CommandLine.h"
#include "ConsultaCommand.h"
#include "CsvWriter.h"
#include "EmbeddedSession.h"
#include "loads/LoadDocumentsQuery.h"

int detalheCommand(const QStringList& args, QTextStream& out)
{
    const CommandLine cl(args, {QStringLiteral("db"), QStringLiteral("romaneio"), QStringLiteral("usuario")});
    const QString db = cl.required(QStringLiteral("db"));
    cl.required(QStringLiteral("romaneio"));
    const double romaneio = numberOption(cl, QStringLiteral("romaneio"));
    // Unlike consulta, only an embedded file is accepted here.
    EmbeddedSession session(db, cl.value(QStringLiteral("usuario"), QStringLiteral("kobri")));
    kobri::loads::LoadDocumentsQuery documents;
    documents.open(romaneio);
    out << datasetToCsv(documents.query());
    return 0;
}
