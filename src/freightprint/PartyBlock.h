#pragma once

#include <QString>

class TF_Fretes_CTRC;

namespace kobri::freightprint
{

enum class Party { Sender, Recipient };

/**
 * @brief The slots of the sender or recipient on a freight bill under its name (address, city, state, tax id and
 * registration), read from the current row of the form's Q_Fretes.
 *
 * A party whose rural-property flag is 1 takes its address, city, state, tax id and registration from the
 * form's Q_PropriedadeRural, which is run for the party's property (empty slots when the property is not
 * found). The recipient's address, city and state typed on the bill win over the entity's or the property's
 * when they are not null; an empty but non-null text is kept.
 */
struct PartyBlock {
    bool rural = false;
    QString address;
    QString city;
    QString state;
    QString taxId;
    QString registration;

    /// @throws kobri::db::DbError when the property query fails.
    static PartyBlock read(TF_Fretes_CTRC& form, Party party);
};

} // namespace kobri::freightprint
