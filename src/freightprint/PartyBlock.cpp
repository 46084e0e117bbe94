/*
 * Reads a sender's or recipient's address, city, state, tax id and registration for printing. A
 * party flagged rural takes these from the property query run for its property id, and any other
 * party from its own columns of the bill's row. For the recipient, the address, city and state
 * typed on the bill then replace either source when they are not null. The column names for each
 * party sit in two static tables that columnsOf chooses between.
 */
#include "PartyBlock.h"

#include "TF_Fretes_CTRC.h"
#include "db/Query.h"

namespace kobri::freightprint
{

namespace
{

/// Columns of Q_Fretes for one party; the "own" ones are typed on the bill and only the recipient has them.
struct PartyColumns {
    // flag holds the rural-property flag and id the property's id; the other five name the
    // entity's own slot columns.
    QString flag, id, address, city, state, taxId, registration;
    QString ownAddress, ownCity, ownState;
};

// Both tables are built once, on first use, and returned by reference.
const PartyColumns& columnsOf(Party party)
{
    // The sender has no typed columns, and its three empty names make ownOr keep the fallback.
    static const PartyColumns sender{QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"),
                                     QStringLiteral("ID_PROPRIEDADE_REMETENTE"),
                                     QStringLiteral("END_REMETENTE"),
                                     QStringLiteral("CID_REMETENTE"),
                                     QStringLiteral("UF_REMETENTE"),
                                     QStringLiteral("CPF_CNPJ_REMETENTE"),
                                     QStringLiteral("RG_INSC_REMETENTE"),
                                     {},
                                     {},
                                     {}};
    static const PartyColumns recipient{QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"),
                                        QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"),
                                        QStringLiteral("END_DESTIN"),
                                        QStringLiteral("CID_DESTIN"),
                                        QStringLiteral("UF_DESTIN"),
                                        QStringLiteral("CPF_CNPJ_DESTINATARIO"),
                                        QStringLiteral("RG_INSC_DESTINATARIO"),
                                        QStringLiteral("ENDERECO_DESTINATARIO"),
                                        QStringLiteral("CIDADE_DESTINATARIO"),
                                        QStringLiteral("UF_DESTINATARIO")};
    return party == Party::Sender ? sender : recipient;
}

QString text(const db::Query& query, const QString& column)
{
    // An empty query gives empty text for every column, which is how a property that is not found
    // leaves empty slots.
    return query.isEmpty() ? QString() : query.fieldByName(column).asString();
}

/// The bill's own column when it has one and it is not null, otherwise the fallback.
QString ownOr(const db::Query& bill, const QString& ownColumn, const QString& fallback)
{
    // The empty-name check comes first, so no lookup is made for a column the sender lacks.
    if (ownColumn.isEmpty() || bill.fieldByName(ownColumn).isNull())
        return fallback;
    return bill.fieldByName(ownColumn).asString();
}

PartyBlock fromProperty(db::Query& property, double propertyId)
{
    // Closing before the parameter changes makes open() run the query again for this property,
    // discarding the previous party's result.
    property.close();
    property.setFloat(QStringLiteral("Propriedade"), propertyId);
    property.open();
    PartyBlock block;
    // The property's name column fills the address slot.
    block.address = text(property, QStringLiteral("Propriedade"));
    block.city = text(property, QStringLiteral("Cidade"));
    block.state = text(property, QStringLiteral("UF"));
    block.taxId = text(property, QStringLiteral("CPF"));
    block.registration = text(property, QStringLiteral("Inscricao"));
    return block;
}

PartyBlock fromEntity(const db::Query& bill, const PartyColumns& columns)
{
    PartyBlock block;
    block.address = text(bill, columns.address);
    block.city = text(bill, columns.city);
    block.state = text(bill, columns.state);
    block.taxId = text(bill, columns.taxId);
    block.registration = text(bill, columns.registration);
    return block;
}

} // namespace

PartyBlock PartyBlock::read(TF_Fretes_CTRC& form, Party party)
{
    const db::Query& bill = *form.Q_Fretes;
    const PartyColumns& columns = columnsOf(party);
    // Only a flag equal to 1 counts as rural; any other value takes the bill's own party columns.
    const bool rural = bill.fieldByName(columns.flag).asFloat() == 1.0;
    PartyBlock block = rural ? fromProperty(*form.Q_PropriedadeRural, bill.fieldByName(columns.id).asFloat())
                             : fromEntity(bill, columns);
    block.rural = rural;
    // Applied after either source, so a typed recipient address wins even over a rural property's.
    block.address = ownOr(bill, columns.ownAddress, block.address);
    block.city = ownOr(bill, columns.ownCity, block.city);
    block.state = ownOr(bill, columns.ownState, block.state);
    return block;
}

} // namespace kobri::freightprint
