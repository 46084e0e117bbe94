#pragma once

#include "freightprint/PartyBlock.h"
#include "textprint/TextPrintSettings.h"

#include <QString>

class TF_Fretes_CTRC;

namespace kobri::freightprint
{

/// Where a layout prints the six slots of a party block, and in which font.
struct PartyPlacement {
    struct Position {
        int line;
        int column;
    };
    Position name, address, city, state, taxId, registration;
    int ruralRegistrationColumn; ///< the registration's column when the party is a rural property
    textprint::ItemFont font = textprint::ItemFont::Default;
};

/**
 * @brief What a layout needs to print one bill: the current row of the form's Q_Fretes read and formatted,
 * and the form's RDprint1 to print on.
 *
 * Numbers read as floats (null as 0) and are formatted with the process's decimal separator and no thousands
 * separator; null texts are empty and print nothing.
 */
class BillPrinter
{
public:
    explicit BillPrinter(TF_Fretes_CTRC& form) : m_form(form) {}

    QString text(const QString& column) const;
    /// The column's text, or the fallback column's when the first is null.
    QString textOr(const QString& column, const QString& fallbackColumn) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    /// The column as a number in a display format ("000000", "0.00", "0.0", "0").
    QString formatted(const QString& column, const QString& pattern) const;
    /// A numeric column in its own text form, with the process's decimal separator.
    QString plainNumber(const QString& column) const;
    /// OBSERVACAO trimmed of blanks and control characters, its line breaks turned into blanks.
    QString observation() const;

    void print(int line, int column, const QString& text, textprint::ItemFont font = textprint::ItemFont::Default);
    void printRight(int line, int column, const QString& text, textprint::ItemFont font = textprint::ItemFont::Default);

    /// Prints the party's name, then reads its block (running the property query for a rural party) and prints
    /// the other five slots. @throws kobri::db::DbError
    void printParty(Party party, const PartyPlacement& placement);

private:
    TF_Fretes_CTRC& m_form;
};

} // namespace kobri::freightprint
