/*
 * Prints chosen freight bills from the command line through the host's own freight-bill form. The
 * layout, company, dates, bill numbers and output path are all checked first. With the session
 * open, the form is then set to list every status in the period, opened for the company, and the
 * bills are selected in its grid by number. FreightPrintJob prints that selection with the chosen
 * layout to the output file without preview, and the page count is reported on @p out.
 */
#include "FretesCtrcCommand.h"

#include "CommandLine.h"
#include "CommandSession.h"
#include "TF_Fretes_CTRC.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "textprint/TextPrinter.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DateEdit.h"

#include <QCheckBox>
#include <QSet>
#include <memory>

using kobri::Error;

namespace
{

std::unique_ptr<kobri::freightprint::FreightLayout> layoutOption(const CommandLine& cl)
{
    // Required and compared case-insensitively; any other name throws.
    const QString name = cl.required(QStringLiteral("layout")).toLower();
    if (name == QLatin1String("dastrine"))
        return std::make_unique<kobri::freightprint::DastrineLayout>();
    if (name == QLatin1String("quorvel"))
        return std::make_unique<kobri::freightprint::QuorvelLayout>();
    throw Error(QStringLiteral("Layout desconhecido: %1 (dastrine ou quorvel)").arg(name));
}

double dateOption(const CommandLine& cl, const QString& name)
{
    // Both dates are mandatory here, and a blank one is refused by parseShortDate.
    const QString text = cl.required(name).trimmed();
    const double date = kobri::db::parseShortDate(text);
    if (date <= 0)
        throw Error(QStringLiteral("Data inválida em --%1: %2 (use DD/MM/AAAA).").arg(name, text));
    return date;
}

QList<qint64> billNumbers(const CommandLine& cl)
{
    QList<qint64> numbers;
    // Each comma-separated part must be a code on its own: "12, 015" gives 12 and 15, while an
    // empty part, as in "12,,15" or after a trailing comma, throws.
    for (const QString& part : cl.required(QStringLiteral("ctrc")).split(QLatin1Char(','))) {
        const qint64 number = parseCode(part);
        if (number < 0)
            throw Error(QStringLiteral("Número de CTRC inválido: %1 (%2)").arg(part.trimmed(), codeRule()));
        numbers << number;
    }
    return numbers;
}

/// Selects in the grid every listed bill with one of the numbers. @throws kobri::Error naming the numbers not found.
void selectBills(TF_Fretes_CTRC& form, const QList<qint64>& numbers)
{
    // The sets drop duplicates; the order typed survives only in @p numbers, for the error
    // message.
    const QSet<qint64> wanted(numbers.begin(), numbers.end());
    QSet<qint64> missing = wanted;
    QList<kobri::db::Query::Bookmark> found;
    kobri::db::Query& bills = *form.Q_Fretes;
    for (int row = 0; row < bills.recordCount(); ++row) {
        // Moves the query's current record to the row, so that fieldByName and bookmark read that
        // row.
        bills.setRecNo(row);
        const qint64 number = bills.fieldByName(QStringLiteral("NUMERO_CTRC")).asInteger();
        if (wanted.contains(number)) {
            found.append(bills.bookmark());
            missing.remove(number);
        }
    }
    // The bills found are selected even when some are missing; the throw below then ends the
    // command before anything is printed.
    form.DBGrid1->selectBookmarks(found);
    if (missing.isEmpty())
        return;
    QStringList names;
    // Missing numbers are named in the order typed, once for each time they were typed.
    for (qint64 number : numbers) {
        if (missing.contains(number))
            names << QString::number(number);
    }
    throw Error(QStringLiteral("CTRC não encontrado na lista: %1").arg(names.join(QStringLiteral(", "))));
}

} // namespace

const CommandSyntax& imprimeCtrcSyntax()
{
    static const CommandSyntax syntax{
        QStringLiteral("imprime-ctrc"),
        QStringLiteral("--db ARQUIVO|URI --layout dastrine|quorvel --empresa N --de DD/MM/AAAA --ate DD/MM/AAAA "
                       "--ctrc N[,N...] --saida ARQUIVO.(pdf|prn|txt|json) [--usuario NOME]"),
        QStringLiteral("Imprime os CTRC escolhidos da lista de fretes no formulário de um cliente, sem "
                       "visualização."),
        {commonOptions::database(),
         {QStringLiteral("layout"), QStringLiteral("dastrine|quorvel"), QStringLiteral("formulário do cliente")},
         {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("código da empresa da lista de fretes")},
         {QStringLiteral("de"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data inicial da lista de fretes")},
         {QStringLiteral("ate"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data final da lista de fretes")},
         {QStringLiteral("ctrc"), QStringLiteral("N[,N...]"), QStringLiteral("números dos CTRC a imprimir")},
         {QStringLiteral("saida"), QStringLiteral("ARQUIVO"),
          QStringLiteral("arquivo gravado, pela extensão: .pdf, .prn (ESC/P), .txt ou .json")},
         commonOptions::user()}};
    return syntax;
}

int imprimeCtrcCommand(const QStringList& args, QTextStream& out)
{
    const CommandLine cl(args, imprimeCtrcSyntax());
    const QString db = cl.required(QStringLiteral("db"));
    const auto layout = layoutOption(cl);
    cl.required(QStringLiteral("empresa"));
    const qint64 empresa = cl.code(QStringLiteral("empresa"));
    const double de = dateOption(cl, QStringLiteral("de"));
    const double ate = dateOption(cl, QStringLiteral("ate"));
    const QList<qint64> numbers = billNumbers(cl);
    const QString saida = cl.required(QStringLiteral("saida"));
    // The output target is chosen by the file's extension before the database is opened.
    const auto target = kobri::textprint::OutputTarget::fromPath(saida);

    CommandSession session(db, cl.value(QStringLiteral("usuario")));
    // The form is owned here and destroyed when the command returns or throws.
    auto owner = std::make_unique<TF_Fretes_CTRC>();
    TF_Fretes_CTRC* F_Fretes_CTRC = owner.get();
    // All three status boxes are checked, so the list is not narrowed by status.
    for (QCheckBox* box : {F_Fretes_CTRC->cbPendentes, F_Fretes_CTRC->cbImpressos, F_Fretes_CTRC->cbCancelados})
        box->setChecked(true);
    F_Fretes_CTRC->AdrockDateTimeEdit1->setValue(de);
    F_Fretes_CTRC->AdrockDateTimeEdit2->setValue(ate);
    // The code is at most maxCode, so it fits an int.
    F_Fretes_CTRC->abrir(int(empresa));
    selectBills(*F_Fretes_CTRC, numbers);

    // Preview is switched off and the output set before run(), so the job writes straight to the
    // file.
    F_Fretes_CTRC->RDprint1->settings().preview = false;
    F_Fretes_CTRC->RDprint1->setOutput(target);
    kobri::freightprint::FreightPrintJob(*layout).run(&F_Fretes_CTRC);
    out << QStringLiteral("%1 CTRC impresso(s) em %2\n").arg(F_Fretes_CTRC->RDprint1->pageCount()).arg(saida);
    return 0;
}
