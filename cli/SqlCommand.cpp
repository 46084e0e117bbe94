/*
 * Runs one SQL statement for `kobri sql`. The text comes from --file or from the single positional
 * argument, and each --param is bound by name. Once the query is opened, its rows are written as
 * CSV, or its affected-row count is printed when it returns no columns.
 */
#include "SqlCommand.h"

#include "CommandLine.h"
#include "CsvWriter.h"
#include "CommandSession.h"
#include "db/DateTime.h"
#include "db/Query.h"

#include <QFile>

namespace {

/// Binds one "NAME=TYPE:VALUE" argument; TYPE is num, int, text, date or null.
void bindParam(kobri::db::Query& q, const QString& argument)
{
    // The colon is looked for only after the '=', so later colons stay in the value: "t=text:a:b"
    // gives eq 1, colon 6, type "text" and value "a:b".
    const qsizetype eq = argument.indexOf(u'=');
    const qsizetype colon = argument.indexOf(u':', eq + 1);
    const QString type = eq < 0 ? QString() : argument.mid(eq + 1, colon < 0 ? -1 : colon - eq - 1);
    // eq <= 0 refuses both a missing '=' and an empty name. Only "null" may come without a colon,
    // as in "x=null", where type takes the whole rest.
    if (eq <= 0 || (colon < 0 && type != QLatin1String("null")))
        throw kobri::Error(QStringLiteral("Parâmetro inválido (esperado NOME=TIPO:VALOR): %1").arg(argument));
    const QString name = argument.left(eq);
    const QString value = colon < 0 ? QString() : argument.mid(colon + 1);
    bool ok = true;
    if (type == QLatin1String("num"))
        q.setFloat(name, value.toDouble(&ok));
    else if (type == QLatin1String("int"))
        q.setInteger(name, value.toLongLong(&ok));
    else if (type == QLatin1String("text"))
        q.setText(name, value);
    else if (type == QLatin1String("null"))
        q.setNull(name);
    else if (type == QLatin1String("date")) {
        double ole = 0;
        // ISO text is tried first, then the short date form, which counts only when it gives a
        // positive value. When both fail, ole stays 0, ok is false and the error below is thrown.
        ok = kobri::db::isoToOle(value, ole) || (ole = kobri::db::parseShortDate(value)) > 0;
        q.setDateTime(name, ole);
    } else
        throw kobri::Error(QStringLiteral("Tipo de parâmetro desconhecido: %1").arg(type));
    // Only num, int and date can clear ok; text and null always keep it true.
    if (!ok)
        throw kobri::Error(QStringLiteral("Valor inválido para o parâmetro %1: %2").arg(name, value));
}

QString statementText(const CommandLine& cl)
{
    // --file wins, and any positional text is then ignored.
    if (cl.has(QStringLiteral("file"))) {
        QFile file(cl.value(QStringLiteral("file")));
        if (!file.open(QIODevice::ReadOnly))
            throw kobri::Error(QStringLiteral("Não foi possível ler o arquivo %1").arg(file.fileName()));
        // The file's bytes are read as UTF-8.
        return QString::fromUtf8(file.readAll());
    }
    // Exactly one positional argument is accepted, so a statement with spaces must be quoted as
    // one argument.
    if (cl.positional().size() != 1)
        throw kobri::Error(QStringLiteral("Informe um comando SQL (texto ou --file ARQUIVO)"));
    return cl.positional().constFirst();
}

} // namespace

const CommandSyntax& sqlSyntax()
{
    static const CommandSyntax syntax{
        QStringLiteral("sql"),
        QStringLiteral("--db ARQUIVO|URI [--usuario NOME] [--param NOME=TIPO:VALOR ...] (--file ARQUIVO | \"TEXTO\")"),
        QStringLiteral("Executa um comando escrito para o Oracle pela camada de banco da biblioteca e imprime o "
                       "resultado em CSV, ou as linhas afetadas."),
        {commonOptions::database(),
         commonOptions::user(),
         {QStringLiteral("param"), QStringLiteral("NOME=TIPO:VALOR"),
          QStringLiteral("parâmetro :NOME; TIPO num, int, text, date ou null (repetível)")},
         {QStringLiteral("file"), QStringLiteral("ARQUIVO"), QStringLiteral("lê o comando do arquivo")}}};
    return syntax;
}

int sqlCommand(const QStringList& args, QTextStream& out)
{
    const CommandLine cl(args, sqlSyntax());
    const QString text = statementText(cl);
    CommandSession session(cl.required(QStringLiteral("db")), cl.value(QStringLiteral("usuario")));
    kobri::db::Query q;
    q.setSqlText(text);
    for (const QString& p : cl.values(QStringLiteral("param")))
        bindParam(q, p);
    // The query must be opened before fieldCount can tell a result set from a statement without
    // columns.
    q.open();
    // A statement that returns columns is a query, whatever comes before its first word (a comment, a WITH).
    if (q.fieldCount() > 0)
        writeCsv(q, out);
    else
        out << q.result().rowsAffected << " row(s) affected\n";
    return 0;
}
