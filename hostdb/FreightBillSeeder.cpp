/*
 * Generates a year of road freight bills. Each bill is one QVariantList built left to right by
 * writeBill and its append helpers, and it must match the constructor's column list position for
 * position. The freight's own invoice and receivables go through the shared DocumentWriter.
 * Carried invoices are picked from the invoices MasterData already holds. Every choice draws from
 * the shared Prng, so any reordering of calls changes all later rows.
 */
#include "FreightBillSeeder.h"

#include "Prng.h"
#include "SeedCatalog.h"
#include "SeedValues.h"

namespace kobri::hostdb
{

// These 49 columns are filled in this order: 7 header values from writeBill, 15 from
// appendParties, 8 from appendCargo, 10 from appendFreight, 6 from appendTransport, then payer,
// freight invoice and remark.
FreightBillSeeder::FreightBillSeeder(RowTarget& rows, Prng& prng, int scale, const QDate& today, MasterData& data,
                                     DocumentWriter& documents)
    : m_prng(prng), m_scale(scale), m_today(today), m_data(data), m_documents(documents),
      m_bills(rows, QStringLiteral("KOBRI_PEC__FRETE_CTRC"),
              {"ID_FRETE_CTRC",
               "CODIGO_EMPRESA",
               "NUMERO_CTRC",
               "DATA_EMISSAO",
               "SITUACAO",
               "CODIGO_NATUREZA_OPERACAO",
               "SITUACAO_TRIBUTACAO_ICMS",
               "ID_ENTIDADE_REMETENTE",
               "PROPRIEDADE_RURAL_REMETENTE",
               "ID_PROPRIEDADE_REMETENTE",
               "ID_ENTIDADE_DESTINATARIO",
               "PROPRIEDADE_RURAL_DESTINATARIO",
               "ID_PROPRIEDADE_DESTINATARIO",
               "ENDERECO_DESTINATARIO",
               "CIDADE_DESTINATARIO",
               "UF_DESTINATARIO",
               "ID_ENTIDADE_CONSIGNATARIO",
               "ENDERECO_CONSIGNATARIO",
               "CIDADE_CONSIGNATARIO",
               "UF_CONSIGNATARIO",
               "ID_CIDADE_COLETA",
               "ID_CIDADE_ENTREGA",
               "ID_NATUREZA_CARGA",
               "QTDE_VOLUMES",
               "ESPECIE",
               "PESO_FATURA",
               "M3_LITROS",
               "TOTAL_FATURA",
               "SEQUENCIAL_NOTA_SAIDA",
               "NOTA_SAIDA_TRANSPORTADA",
               "PESO_FRETE",
               "VALOR_SUBTOTAL",
               "VALOR_SEC_CAT",
               "VALOR_DESPESAS",
               "VALOR_PEDAGIO",
               "VALOR_OUTROS",
               "VALOR_TOTAL",
               "BASE_CALCULO",
               "ALIQUOTA",
               "VALOR_ICMS",
               "TRANSPORTADORA",
               "CODIGO_MOTORISTA",
               "CODIGO_VEICULO",
               "PLACA",
               "PLACA_CARRETA",
               "ID_CIDADE_PLACA",
               "QUEMPAGA",
               "SEQUENCIAL_NOTA_SAIDA_FRETE",
               "OBSERVACAO"})
{
}

// Covers 365 days ending today. Each day gets 0, 1 or 2 times scale bills, so scale 3 gives 0, 3
// or 6. Today gets two more, so it always has at least two.
void FreightBillSeeder::run()
{
    for (int back = 364; back >= 0; --back) {
        const int count = m_prng.between(0, 2) * m_scale + (back == 0 ? 2 : 0);
        for (int i = 0; i < count; ++i)
            writeBill(m_today.addDays(-back), back);
    }
}

// In 35% of draws the sender is a producer, with rural flag 1 and its property. Otherwise it is
// the bill's company, with flag 0 or NULL at even odds and no property. If the code matches no
// company, the first company is used.
FreightBillSeeder::Party FreightBillSeeder::sender(int company)
{
    if (m_prng.chance(0.35)) {
        const auto& p = m_prng.pick(std::span<const MasterData::Producer>(m_data.producers));
        return {p.entity, p.city, 1, p.property};
    }
    for (const auto& c : m_data.companies) {
        if (c.code == company)
            return {c.entity, c.city, m_prng.chance(0.5) ? QVariant(0) : QVariant(), QVariant()};
    }
    return {m_data.companies.front().entity, m_data.companies.front().city, QVariant(), QVariant()};
}

FreightBillSeeder::Party FreightBillSeeder::recipient()
{
    // One roll picks the case. Below 0.2 the recipient is a producer. From 0.2 to 0.23 it is a
    // client with flag 2 and a property taken from a random producer. Above that it is a client
    // with flag 0 and no property.
    const double roll = m_prng.unit();
    if (roll < 0.2) {
        const auto& p = m_prng.pick(std::span<const MasterData::Producer>(m_data.producers));
        return {p.entity, p.city, 1, p.property};
    }
    const auto& c = m_prng.pick(std::span<const MasterData::Client>(m_data.clients));
    // A flag other than 1 with a property filled in: the entity's own columns still count.
    if (roll < 0.23)
        return {c.entity, c.city, 2, m_prng.pick(std::span<const MasterData::Producer>(m_data.producers)).property};
    return {c.entity, c.city, 0, QVariant()};
}

void FreightBillSeeder::appendParties(QVariantList& row, const Party& from, const Party& to)
{
    // The first six values are the sender and recipient entity, rural flag and property.
    row << from.entity << from.ruralFlag << from.property << to.entity << to.ruralFlag << to.property;
    const double roll = m_prng.unit();
    if (roll < 0.15) {
        // The recipient's address city is a random city code from 1 to cityCount, unrelated to the
        // recipient's own city.
        const int city = m_prng.between(1, m_data.cityCount);
        row << QStringLiteral("%1, %2")
                   .arg(SeedCatalog::text(m_prng.pick(SeedCatalog::streets())))
                   .arg(m_prng.between(10, 999))
            << SeedCatalog::text(SeedCatalog::city(city).name) << SeedCatalog::text(SeedCatalog::city(city).uf);
    } else if (roll < 0.18) {
        // QString("") is an empty but non-null string, so the address is written as empty text
        // rather than NULL.
        row << QString("") << QVariant() << QVariant(); // typed but left blank
    } else {
        row << QVariant() << QVariant() << QVariant();
    }
    // A quarter of bills get a consignee: a random client, with an address in that client's own
    // city. Otherwise the four consignee columns stay NULL.
    if (m_prng.chance(0.25)) {
        const auto& c = m_prng.pick(std::span<const MasterData::Client>(m_data.clients));
        row << c.entity
            << QStringLiteral("%1, %2")
                   .arg(SeedCatalog::text(m_prng.pick(SeedCatalog::streets())))
                   .arg(m_prng.between(10, 999))
            << SeedCatalog::text(SeedCatalog::city(c.city).name) << SeedCatalog::text(SeedCatalog::city(c.city).uf);
    } else {
        row << QVariant() << QVariant() << QVariant() << QVariant();
    }
    // The collection and delivery cities are the sender's and the recipient's cities.
    row << from.city << to.city;
}

void FreightBillSeeder::appendCargo(QVariantList& row)
{
    static const char* const kinds[] = {"Caixas", "Cabeças", "Volumes", "Paletes"};
    const int nature = m_prng.between(1, 7);
    const double weight = m_prng.amount(300, 28000);
    // Nature 5 always writes "Cabeças" and skips the pick. Other natures pick from the four kinds,
    // which also include "Cabeças". TOTAL_FATURA is the weight times a further random amount,
    // rounded to cents.
    row << nature << m_prng.between(1, 900)
        << (nature == 5 ? "Cabeças" : m_prng.pick(std::span<const char* const>(kinds))) << weight
        << m_prng.amount(1, 80, 3) << SeedValues::cents(weight * m_prng.amount(9, 30));
    QVariant carried;
    // A carried invoice is possible only once some invoice exists. The transported invoice number
    // is drawn on its own, at even odds.
    if (!m_data.invoices.empty() && m_prng.chance(0.5))
        carried = m_prng.pick(std::span<const MasterData::Invoice>(m_data.invoices)).id;
    row << carried << (m_prng.chance(0.5) ? QVariant(m_prng.between(1000, 999999)) : QVariant());
}

// Splits the total into shares. For a total of 1000 the result is 700 by weight, 50 sec/cat, 80
// expenses and 100 tolls (drawn 60% of the time), with 70 left for others. Without tolls, others
// is 170. The subtotal is 750, the tax base is the whole total, and ICMS at 12% is 120.
void FreightBillSeeder::appendFreight(QVariantList& row, double total)
{
    const double byWeight = SeedValues::cents(total * 0.7);
    const double secCat = SeedValues::cents(total * 0.05);
    const double expenses = SeedValues::cents(total * 0.08);
    const double tolls = m_prng.chance(0.6) ? SeedValues::cents(total * 0.1) : 0;
    const double others = SeedValues::cents(total - byWeight - secCat - expenses - tolls);
    const double rates[] = {12, 7, 0, 4.5};
    const double rate = m_prng.pick(std::span<const double>(rates));
    row << byWeight << SeedValues::cents(byWeight + secCat) << secCat << expenses << tolls << others << total << total
        << rate << SeedValues::cents(total * rate / 100);
}

void FreightBillSeeder::appendTransport(QVariantList& row)
{
    // The carrier is the one on the picked third-party vehicle, so carrier and vehicle agree
    // whenever both are written. Each presence flag is drawn on its own.
    const bool withCarrier = m_prng.chance(0.85);
    const bool withDriver = m_prng.chance(0.8);
    const auto& vehicle = m_prng.pick(std::span<const MasterData::Vehicle>(m_data.thirdPartyVehicles));
    const bool withVehicle = m_prng.chance(0.8);
    row << (withCarrier ? QVariant(vehicle.carrier) : QVariant())
        << (withDriver ? QVariant(m_prng.pick(std::span<const qint64>(m_data.drivers))) : QVariant())
        << (withVehicle ? QVariant(vehicle.code) : QVariant()) << (withVehicle ? QVariant(vehicle.plate) : QVariant())
        << (m_prng.chance(0.4)
                ? QVariant(QStringLiteral("CAR%1A%2").arg(m_prng.between(0, 9)).arg(m_prng.between(10, 99)))
                : QVariant())
        << (m_prng.chance(0.8) ? QVariant(m_prng.between(1, m_data.cityCount)) : QVariant());
}

// Returns NULL 15% of the time. Otherwise the invoice client is the first client whose entity is
// the payer's, falling back to the first client, for example when a producer pays. The invoice has
// no order, load or carrier, is electronic, and is issued at 17:00 UTC.
QVariant FreightBillSeeder::freightInvoice(int company, const Party& payer, double value, const QDate& day)
{
    if (m_prng.chance(0.15))
        return {};
    qint64 client = m_data.clients.front().code;
    for (const auto& c : m_data.clients) {
        if (c.entity == payer.entity) {
            client = c.code;
            break;
        }
    }
    const qint64 id = m_documents.addInvoice(
        {company, client, 0, 0, 0, 1, QVariant("N"), value, QDateTime(day, QTime(17, 0), Qt::UTC), true});
    // 5% of invoices get no title, 9.5% two, and the rest one. The value is split evenly, so
    // 1000.00 gives two titles of 500.00. Each title's kind comes from its own 1 to 100 roll.
    const int kinds = m_prng.chance(0.05) ? 0 : m_prng.chance(0.1) ? 2 : 1;
    for (int k = 0; k < kinds; ++k) {
        const int roll = m_prng.between(1, 100);
        m_documents.addReceivable(id, company, client,
                                  roll <= 40   ? 1
                                  : roll <= 75 ? 2
                                  : roll <= 90 ? 3
                                               : 5,
                                  SeedValues::cents(value / kinds), day);
    }
    return id;
}

// Half the bills get no remark. A tenth get the line padded with two spaces and ending in CRLF.
// The rest get the bare line.
QVariant FreightBillSeeder::remark()
{
    const double roll = m_prng.unit();
    if (roll < 0.5)
        return {};
    const QString line = SeedCatalog::text(m_prng.pick(SeedCatalog::remarks()));
    return roll < 0.6 ? QStringLiteral("  %1  \r\n").arg(line) : line;
}

void FreightBillSeeder::writeBill(const QDate& day, int back)
{
    int company = m_data.companies[size_t(m_prng.between(0, int(m_data.companies.size()) - 1))].code;
    qint64 number = 0;
    // Bill numbers run per company from 1200 upward. A number of 0 means the company has no entry
    // yet, which holds because stored numbers start at 1200 and only grow.
    for (auto& [code, last] : m_numbers) {
        if (code == company)
            number = ++last;
    }
    if (number == 0)
        m_numbers.emplace_back(company, number = 1200);
    const double roll = m_prng.unit();
    // Bills from the last seven days are 90% "P" and 10% "C". Older bills are 90% "I", 6% "C" and
    // 4% "P".
    const char* situation = back < 7 ? (roll < 0.9 ? "P" : "C") : (roll < 0.9 ? "I" : roll < 0.96 ? "C" : "P");
    static const double natures[] = {5352, 6352, 5932.1, 6353};
    static const char* const taxes[] = {"00", "40", "90"};
    const double total = m_prng.amount(180, 9000);
    const Party from = sender(company);
    const Party to = recipient();
    QVariantList row{++m_lastBill,
                     company,
                     number,
                     SeedValues::day(day),
                     situation,
                     m_prng.pick(std::span<const double>(natures)),
                     m_prng.pick(std::span<const char* const>(taxes))};
    appendParties(row, from, to);
    appendCargo(row);
    appendFreight(row, total);
    appendTransport(row);
    const int payerRoll = m_prng.between(1, 100);
    // Rolls of 1 to 50 give payer 0, and the sender pays. Rolls of 51 to 90 give 1, and 91 to 100
    // give 3, and for both the recipient pays.
    const int payer = payerRoll <= 50 ? 0 : payerRoll <= 90 ? 1 : 3;
    // C++17 evaluates the << operands left to right, so the freight invoice's draws always come
    // before the remark's.
    row << payer << freightInvoice(company, payer == 0 ? from : to, total, day) << remark();
    m_bills.insert(row);
}

} // namespace kobri::hostdb
