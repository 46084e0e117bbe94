#pragma once

#include <QString>

namespace kobri::freightprint
{

/**
 * @brief The collection kind of the receivables of a freight invoice, on the database "Data_Base".
 */
class PaymentKindQuery
{
public:
    /// TIPO of the first row found for the invoice, or "AV" when it has no receivable titles.
    /// @throws kobri::db::DbError (the query is released all the same)
    static QString fetch(double freightInvoice);
};

} // namespace kobri::freightprint
