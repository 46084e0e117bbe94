#pragma once

#include <QDate>
#include <QString>

namespace kobri::hostdb
{

class Prng;

/// Brazilian document numbers for the demo data, with valid check digits.
class BrazilianIds
{
public:
    /// "12.345.678/0001-95"
    static QString cnpj(Prng& prng);
    /// "123.456.789-09"
    static QString cpf(Prng& prng);
    /// Mercosul plate, "ABC1D23".
    static QString plate(Prng& prng);
    static QString digits(Prng& prng, int count);
    /// The 44-digit access key of an electronic document (NF-e model 55, CT-e model 57).
    static QString accessKey(int ufCode, const QDate& issued, const QString& cnpj, int model, int series, qint64 number,
                             Prng& prng);

private:
    static int mod11(const QString& digits, int maxWeight);
};

} // namespace kobri::hostdb
