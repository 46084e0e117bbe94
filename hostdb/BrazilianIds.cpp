/*
 * Generates Brazilian document numbers for demo data from a caller's Prng. Random base digits are
 * followed by check digits from one weighted modulo-11 routine, then the usual punctuation is
 * added. cnpj and cpf append two check digits, and the second is computed over the first.
 * accessKey concatenates fixed-width fields and one final check digit. plate draws only letters
 * and digits.
 */
#include "BrazilianIds.h"

#include "Prng.h"

#include <QRegularExpression>

namespace kobri::hostdb
{

int BrazilianIds::mod11(const QString& digits, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    // Weights run 2, 3, … up to maxWeight from the rightmost digit and then wrap to 2; e.g. with
    // maxWeight 9 the ninth digit from the right weighs 2 again.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    // Remainders 0 and 1 give check digit 0; any other remainder r gives 11 − r, e.g. a remainder
    // of 3 gives 8.
    return rest < 2 ? 0 : 11 - rest;
}

QString BrazilianIds::digits(Prng& prng, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar('0' + prng.between(0, 9));
    return text;
}

QString BrazilianIds::cnpj(Prng& prng)
{
    // The fixed 0001 fills the four digits after the slash, so every generated CNPJ has 0001 in
    // that place.
    QString d = digits(prng, 8) + QStringLiteral("0001");
    d += QString::number(mod11(d, 9));
    d += QString::number(mod11(d, 9));
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString BrazilianIds::cpf(Prng& prng)
{
    QString d = digits(prng, 9);
    d += QString::number(mod11(d, 11));
    d += QString::number(mod11(d, 11));
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString BrazilianIds::plate(Prng& prng)
{
    auto letter = [&prng] { return QChar('A' + prng.between(0, 25)); };
    auto digit = [&prng] { return QChar('0' + prng.between(0, 9)); };
    return QString() + letter() + letter() + letter() + digit() + letter() + digit() + digit();
}

QString BrazilianIds::accessKey(int ufCode, const QDate& issued, const QString& cnpj, int model, int series,
                                qint64 number, Prng& prng)
{
    static const QRegularExpression nonDigits(QStringLiteral("\\D"));
    QString key = QStringLiteral("%1%2%3%4%5%6")
                      .arg(ufCode, 2, 10, QChar('0'))
                      .arg(issued.toString(QStringLiteral("yyMM")))
                      .arg(QString(cnpj).remove(nonDigits))
                      .arg(model, 2, 10, QChar('0'))
                      .arg(series, 3, 10, QChar('0'))
                      .arg(number, 9, 10, QChar('0'));
    // The digit 1 and eight random digits come before the check digit. With a two-digit UF, yyMM,
    // a CNPJ of 14 digits, model, series and number, that makes 43 digits, and the check makes 44.
    key += QChar('1') + digits(prng, 8);
    return key + QString::number(mod11(key, 9));
}

} // namespace kobri::hostdb
