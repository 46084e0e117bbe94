/*
 * Runs `kobri detalhe`: it checks --db and --romaneio, opens the session, runs LoadDocumentsQuery
 * for that load number and writes its rows to @p out as CSV.
 */
#include "DetalheCommand.h"

#include "CommandLine.h"
#include "CsvWriter.h"
#include "CommandSession.h"
#include "loads/LoadDocumentsQuery.h"

const CommandSyntax& detalheSyntax()
{
    static const CommandSyntax syntax{
        QStringLiteral("detalhe"),
        QStringLiteral("--db ARQUIVO|URI --romaneio N [--usuario NOME]"),
        QStringLiteral("Documentos fiscais de um romaneio, em CSV."),
        {commonOptions::database(),
         {QStringLiteral("romaneio"), QStringLiteral("N"), QStringLiteral("número do romaneio")},
         commonOptions::user()}};
    return syntax;
}

int detalheCommand(const QStringList& args, QTextStream& out)
{
    const CommandLine cl(args, detalheSyntax());
    const QString db = cl.required(QStringLiteral("db"));
    // Presence is checked first because code() would silently give 0 for an absent option.
    cl.required(QStringLiteral("romaneio"));
    const double romaneio = double(cl.code(QStringLiteral("romaneio")));
    CommandSession session(db, cl.value(QStringLiteral("usuario")));
    kobri::loads::LoadDocumentsQuery documents;
    documents.open(romaneio);
    writeCsv(documents.query(), out);
    return 0;
}
