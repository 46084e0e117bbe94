/*
 * Reads values from the current row of the form's Q_Fretes by column name, turns them into text,
 * and sends text to the form's RDprint1 at a line and column. printParty combines both: it prints
 * a party's name, then the five slots PartyBlock::read produces for that party, at the positions a
 * layout supplies.
 */
#include "BillPrinter.h"

#include "TF_Fretes_CTRC.h"
#include "db/Query.h"
#include "format/DisplayFormat.h"
#include "textprint/TextPrinter.h"

namespace kobri::freightprint
{

QString BillPrinter::text(const QString& column) const
{
    return m_form.Q_Fretes->fieldByName(column).asString();
}

QString BillPrinter::textOr(const QString& column, const QString& fallbackColumn) const
{
    // Only a null first column falls back; an empty but non-null one is kept and prints empty.
    return m_form.Q_Fretes->fieldByName(column).isNull() ? text(fallbackColumn) : text(column);
}

double BillPrinter::number(const QString& column) const
{
    return m_form.Q_Fretes->fieldByName(column).asFloat();
}

qint64 BillPrinter::integer(const QString& column) const
{
    return m_form.Q_Fretes->fieldByName(column).asInteger();
}

QString BillPrinter::formatted(const QString& column, const QString& pattern) const
{
    // The column is read as a float and laid out by the pattern, so the digits shown depend on the
    // pattern and not on the stored value.
    return format::DisplayFormat(pattern).formatNumber(number(column));
}

QString BillPrinter::plainNumber(const QString& column) const
{
    const db::Field field = m_form.Q_Fretes->fieldByName(column);
    // Passing the field's own type formats the value in its natural form instead of through a
    // fixed pattern.
    return format::DisplayFormat().formatValue(field.value(), field.type());
}

QString BillPrinter::observation() const
{
    // Control characters are trimmed before the line breaks are replaced, so the result prints as
    // a single line.
    return TF_Fretes_CTRC::TrocaQuebraLinha(TF_Fretes_CTRC::trimControl(text(QStringLiteral("OBSERVACAO"))));
}

void BillPrinter::print(int line, int column, const QString& text, textprint::ItemFont font)
{
    m_form.RDprint1->print(line, column, text, font);
}

void BillPrinter::printRight(int line, int column, const QString& text, textprint::ItemFont font)
{
    m_form.RDprint1->printRight(line, column, text, font);
}

void BillPrinter::printParty(Party party, const PartyPlacement& at)
{
    // Only the name column is chosen here; every other slot comes from PartyBlock.
    const QString nameColumn =
        party == Party::Sender ? QStringLiteral("NOME_REMETENTE") : QStringLiteral("NOME_DESTINATARIO");
    print(at.name.line, at.name.column, text(nameColumn), at.font);
    // For a rural party this runs the property query, so it can throw after the name is already
    // printed.
    const PartyBlock block = PartyBlock::read(m_form, party);
    print(at.address.line, at.address.column, block.address, at.font);
    print(at.city.line, at.city.column, block.city, at.font);
    print(at.state.line, at.state.column, block.state, at.font);
    print(at.taxId.line, at.taxId.column, block.taxId, at.font);
    // A rural property's registration moves to its own column on the same line.
    const int registrationColumn = block.rural ? at.ruralRegistrationColumn : at.registration.column;
    print(at.registration.line, registrationColumn, block.registration, at.font);
}

} // namespace kobri::freightprint
