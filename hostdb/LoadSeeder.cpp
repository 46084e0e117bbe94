/*
 * Generates a year of sales loads with their orders, items, invoices and freight bills. Every
 * choice comes from the shared Prng, and rows go through one RowWriter per table. run() walks the
 * days up to today. writeLoad fills each load's vehicle columns, then writes orders whose items
 * give the order value, invoices through DocumentWriter for shipped, uncancelled orders, and
 * freight bills linked to those invoices for third-party loads. Load, order, item and entry ids
 * count up from counters the seeder holds.
 */
#include "LoadSeeder.h"

#include "BrazilianIds.h"
#include "Prng.h"
#include "SeedValues.h"

namespace kobri::hostdb
{

namespace
{

// These are ids in the KOBRI_FIS.MODELO_DOCUMENTO_EFD register, so they must match the ids its
// reference rows give the models noted beside them.
constexpr int modelCte = 5; // KOBRI_FIS.MODELO_DOCUMENTO_EFD '57'
constexpr int modelNfe = 4; // '55'

} // namespace

// Each RowWriter is tied to one table and its column list, and every insert below lists its values
// in that same column order.
LoadSeeder::LoadSeeder(RowTarget& rows, Prng& prng, int scale, const QDate& today, MasterData& data,
                       DocumentWriter& documents)
    : m_prng(prng), m_scale(scale), m_today(today), m_data(data), m_documents(documents),
      m_loads(rows, QStringLiteral("KOBRI_VEN__ROMANEIO"),
              {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "SEQUENCIAL_TRANSPORTADORA", "TIPO_TRANSPORTE",
               "SEQUENCIAL_REGIAO_VENDA", "ID_SETOR_ENTREGA", "KM_INICIAL", "KM_FINAL", "VALOR_FRETE", "FATURADO",
               "CODIGO_VEICULO", "PLACA_VEICULO", "CODIGO_MOTORISTA"}),
      m_orders(rows, QStringLiteral("KOBRI_VEN__PEDIDO"),
               {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQUENCIAL_ROMANEIO",
                "SEQUENCIAL_CATEGORIA_PEDIDO", "DATA_PEDIDO", "DATA_ENTREGA", "SITUACAO", "ORDEM_CARREGAMENTO"}),
      m_items(rows, QStringLiteral("KOBRI_VEN__ITEM_PEDIDO"),
              {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_PESO",
               "QUANTIDADE_FATURAR", "PRECO_UNITARIO", "TIPO_UNIDADE_MEDIDA", "MODO_EMBARQUE", "EXPEDIDO"}),
      m_entries(rows, QStringLiteral("KOBRI_MAT__NOTA_ENTRADA"),
                {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "ID_MODELO_DOCUMENTO_EFD", "ESPECIE", "SERIE",
                 "NOTA_ENTRADA", "DATA_EMISSAO", "DATA_ENTRADA", "VALOR_TOTAL", "SITUACAO", "SEQUENCIAL_TRANSPORTADORA",
                 "CHAVE_ACESSO_CTE"}),
      m_entryLinks(rows, QStringLiteral("KOBRI_MAT__NOTA_ENTRADA_DOCUMENTOS"),
                   {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_SAIDA_RELACIONADA", "NP_NUMERO_NOTA_FISCAL_PRODUTOR", "TIPO"}),
      m_divergences(rows, QStringLiteral("KOBRI_MAT__NOTA_SAIDA_DIVERGENCIA"),
                    {"SEQUENCIAL_NOTA_SAIDA", "DATA", "DESCRICAO"})
{
}

void LoadSeeder::run()
{
    // Going from 364 days back to 0 gives 365 days ending today, and only back == 0 counts as
    // today. With scale 2 and a roll of 7, that day gets 14 loads.
    for (int back = 364; back >= 0; --back) {
        const int count = m_prng.between(6, 10) * m_scale;
        for (int i = 0; i < count; ++i)
            writeLoad(m_today.addDays(-back), back == 0);
    }
}

const MasterData::Company& LoadSeeder::pickCompany()
{
    // This is a weighted pick in which the roll spends each company's weight in turn. With weights
    // 50, 25, 15, 10 and a roll of 60, the first company leaves 10 and the second takes it to -15,
    // so the second company is chosen. The front company covers weights that add up to less than
    // the roll.
    int roll = m_prng.between(1, 100);
    for (const auto& c : m_data.companies) {
        if ((roll -= c.weight) <= 0)
            return c;
    }
    return m_data.companies.front();
}

void LoadSeeder::writeLoad(const QDate& day, bool isToday)
{
    const auto& company = pickCompany();
    // The fields follow Load's order, and carrier, transport and freight are set below. Past loads
    // are always shipped, while today's are shipped only 40% of the time.
    Load load{++m_lastLoad,
              company.code,
              QDateTime(day, QTime(m_prng.between(4, 21), m_prng.between(0, 59), 0), Qt::UTC),
              0,
              QVariant(),
              QVariant(),
              !isToday || m_prng.chance(0.4)};
    const double roll = m_prng.unit();
    // Under 0.55 the transport is own (PR), under 0.97 third-party (TE), and the last 3% have no
    // transport type.
    load.transport = roll < 0.55 ? QVariant("PR") : roll < 0.97 ? QVariant("TE") : QVariant();
    load.carrier = load.transport == QVariant("TE") ? m_prng.pick(std::span<const qint64>(m_data.thirdPartyCarriers))
                                                    : company.ownCarrier;
    // Carrier 0 is written as NULL in the row but still goes with the load to its invoices.
    if (m_prng.chance(0.005))
        load.carrier = 0; // a load nobody assigned a carrier to
    load.freight = m_prng.chance(0.04) ? QVariant() : QVariant(m_prng.amount(250, 6500));
    // One odometer serves every company and only grows. Each load starts 50 to 900 km above the
    // previous one and ends 40 to 1200 km after its own start.
    const qint64 kmStart = (m_odometer += m_prng.between(50, 900));
    // The row holds only the first 11 columns. writeVehicle must append vehicle code, plate and
    // driver before the insert, or the row is short.
    QVariantList row{load.id,
                     load.company,
                     SeedValues::timestamp(load.when),
                     load.carrier ? QVariant(load.carrier) : QVariant(),
                     load.transport,
                     m_prng.between(1, m_data.regionCount),
                     m_prng.between(1, 4),
                     kmStart,
                     kmStart + m_prng.between(40, 1200),
                     load.freight,
                     load.shipped ? 1 : 0};
    writeVehicle(load, row);
    m_loads.insert(row);

    if (m_prng.chance(0.04))
        return; // a load whose orders were all moved to other loads
    std::vector<qint64> invoices;
    const int orders = m_prng.between(1, 8);
    for (int position = 1; position <= orders; ++position) {
        const Order order = writeOrder(load, position);
        // Only shipped loads invoice their orders, and cancelled orders never get invoices. The
        // ids of every invoice part are collected for the freight bills.
        if (load.shipped && !order.cancelled) {
            const auto ids = writeInvoices(load, order);
            invoices.insert(invoices.end(), ids.begin(), ids.end());
        }
    }
    // Freight bills need a third-party load with at least one invoice, and 15% of those loads
    // still get none.
    if (load.transport == QVariant("TE") && !invoices.empty() && m_prng.chance(0.85))
        writeFreightBills(load, invoices);
}

void LoadSeeder::writeVehicle(Load& load, QVariantList& row)
{
    // One roll picks the case. Under 0.05 there is no vehicle, and under 0.10 a non-third-party
    // load gets an unregistered vehicle. Otherwise, including third-party loads under 0.10, the
    // vehicle comes from the register.
    const double roll = m_prng.unit();
    if (roll < 0.05) {
        row << QVariant() << QVariant() << m_prng.pick(std::span<const qint64>(m_data.drivers));
        return; // no vehicle recorded
    }
    if (roll < 0.10 && load.transport != QVariant("TE")) {
        // A vehicle code that the fleet register does not know: the carrier's capacity counts.
        row << 90000 + load.id << BrazilianIds::plate(m_prng) << m_prng.pick(std::span<const qint64>(m_data.drivers));
        return;
    }
    std::vector<MasterData::Vehicle> candidates;
    for (const auto& v : (load.transport == QVariant("TE") ? m_data.thirdPartyVehicles : m_data.ownVehicles)) {
        if (load.transport == QVariant("TE") ? v.carrier == load.carrier : v.company == load.company)
            candidates.push_back(v);
    }
    // When nothing matches, as with carrier 0 or a carrier without vehicles, the pick falls back
    // to the whole own fleet.
    const auto& pool = candidates.empty() ? m_data.ownVehicles : candidates;
    const auto& v = pool[size_t(m_prng.between(0, int(pool.size()) - 1))];
    row << v.code << v.plate << (v.driver ? v.driver : m_prng.pick(std::span<const qint64>(m_data.drivers)));
}

LoadSeeder::Order LoadSeeder::writeOrder(const Load& load, int position)
{
    // One 1..100 roll sets the category: 85% are category 1, 5% each are 2 and 3, 3% are 4 and 2%
    // are 5. The order's value stays 0 until its items are written.
    const int categoryRoll = m_prng.between(1, 100);
    Order order{++m_lastOrder, m_prng.pick(std::span<const MasterData::Client>(m_data.clients)).code,
                categoryRoll <= 85   ? 1
                : categoryRoll <= 90 ? 2
                : categoryRoll <= 95 ? 3
                : categoryRoll <= 98 ? 4
                                     : 5,
                m_prng.chance(0.03), 0};
    const QDate day = load.when.date();
    // Delivery falls 0 to 3 days after the load day and is NULL for 4% of orders. The order date
    // below falls 0 to 3 days before the load day.
    const QVariant delivery =
        m_prng.chance(0.04) ? QVariant() : QVariant(SeedValues::day(day.addDays(m_prng.between(0, 3))));
    const char* situation = order.cancelled ? "C" : load.shipped ? "F" : "A";
    m_orders.insert({order.id, load.company, order.client, load.id, order.category,
                     SeedValues::day(day.addDays(-m_prng.between(0, 3))), delivery, situation,
                     m_prng.chance(0.03) ? QVariant() : QVariant(position)});
    // The value is set after the items so that writeInvoices can divide it.
    order.value = writeItems(order.id, load.shipped);
    return order;
}

double LoadSeeder::writeItems(qint64 order, bool shipped)
{
    double total = 0;
    const int count = m_prng.between(1, 6);
    for (int i = 0; i < count; ++i) {
        const auto& p = m_prng.pick(std::span<const MasterData::Product>(m_data.products));
        const bool byBox = p.boxId && m_prng.chance(0.6);
        const double price = SeedValues::cents(p.price * m_prng.amount(0.9, 1.1, 3));
        // Weighed products get 40 to 1800 with 3 decimals. Box sales count whole boxes in units
        // plus up to 3 loose, so 10 boxes of 12 plus 2 gives 122. Other products get 10 to 400
        // units.
        const double quantity = p.byWeight ? m_prng.amount(40, 1800, 3)
                                           : double(byBox ? m_prng.between(5, 80) * p.boxSize + m_prng.between(0, 3)
                                                          : m_prng.between(10, 400));
        // Weighed items record the scale's reading; the rest leave it 0 and are weighed by quantity.
        const double weighed =
            p.byWeight && m_prng.chance(0.7) ? m_prng.amount(quantity * 0.98, quantity * 1.02, 3) : 0;
        m_items.insert({++m_lastItem, order, byBox ? p.boxId : p.id, quantity, weighed, quantity, price,
                        p.byWeight ? "P" : "U", m_prng.chance(0.25) ? "L" : "N",
                        shipped ? 1 : (m_prng.chance(0.5) ? 1 : 0)});
        total += quantity * price;
    }
    return SeedValues::cents(total);
}

std::vector<qint64> LoadSeeder::writeInvoices(const Load& load, const Order& order)
{
    if (m_prng.chance(0.05))
        return {}; // not invoiced yet
    const int parts = m_prng.chance(0.04) ? 2 : 1;
    std::vector<qint64> ids;
    for (int part = 0; part < parts; ++part) {
        const double roll = m_prng.unit();
        const QVariant situation = roll < 0.03 ? QVariant("C") : roll < 0.05 ? QVariant() : QVariant("N");
        // Some invoices were recorded without their total: the order's value stands in for it.
        const double value = m_prng.chance(0.02) ? 0 : SeedValues::cents(order.value / parts);
        const qint64 id =
            m_documents.addInvoice({load.company, order.client, order.id, load.id, load.carrier, order.category,
                                    situation, value, load.when.addSecs(1800), order.category != 5});
        if (situation.isNull() && m_prng.chance(0.5))
            m_divergences.insert(
                {id, SeedValues::timestamp(load.when), QStringLiteral("Quantidade conferida difere da faturada")});
        if (situation != QVariant("C")) {
            // Cancelled invoices get no receivable. The others get one of kind 1 (30%), 2 (40%), 3
            // (20%) or 4 (10%).
            const int kindRoll = m_prng.between(1, 100);
            const int kind = kindRoll <= 30 ? 1 : kindRoll <= 70 ? 2 : kindRoll <= 90 ? 3 : 4;
            m_documents.addReceivable(id, load.company, order.client, kind, value, load.when.date());
        }
        ids.push_back(id);
    }
    return ids;
}

// The parameters come in a different order from the columns, and the insert puts them in as bill,
// invoice, producer note, kind.
void LoadSeeder::linkFreightBill(qint64 bill, qint64 invoice, const char* kind, const QVariant& producerNote)
{
    m_entryLinks.insert({bill, invoice, producerNote, kind});
}

void LoadSeeder::writeFreightBills(const Load& load, const std::vector<qint64>& invoices)
{
    // One freight bill for the whole load, or one per group of invoices.
    const int bills = std::min<int>(int(invoices.size()), m_prng.chance(0.6) ? 1 : m_prng.between(2, 3));
    const double freight = load.freight.isNull() ? m_prng.amount(300, 4000) : load.freight.toDouble();
    for (int b = 0; b < bills; ++b) {
        const qint64 id = ++m_lastEntry;
        const QDateTime issued = load.when.addSecs(3600 * m_prng.between(1, 30));
        m_entries.insert({id, load.company, modelCte, "CTE", "1", 40000 + id, SeedValues::timestamp(issued),
                          SeedValues::day(issued.date().addDays(m_prng.between(0, 5))),
                          SeedValues::cents(freight / bills * m_prng.amount(0.9, 1.1, 3)),
                          m_prng.chance(0.05) ? "C" : "N", load.carrier, BrazilianIds::digits(m_prng, 44)});
        // Invoices are dealt round-robin. With 5 invoices and 2 bills, bill 0 links invoices 0, 2
        // and 4, and bill 1 links 1 and 3.
        for (size_t i = size_t(b); i < invoices.size(); i += size_t(bills))
            linkFreightBill(id, invoices[i], "N", QVariant());
        // This extra link to the first invoice can repeat a pair already linked with kind N.
        if (m_prng.chance(0.03))
            linkFreightBill(id, invoices.front(), "C", QVariant()); // a link cancelled later
        if (m_prng.chance(0.02))
            linkFreightBill(id, invoices.back(), "N", m_prng.between(1000, 9999)); // a producer's note
    }
    if (m_prng.chance(0.05)) {
        // A purchase invoice (model 55) linked to an invoice of the load: not a freight bill.
        const qint64 id = ++m_lastEntry;
        m_entries.insert({id, load.company, modelNfe, "NFE", "1", 70000 + id, SeedValues::timestamp(load.when),
                          SeedValues::day(load.when.date()), m_prng.amount(100, 900), "N", QVariant(), QVariant()});
        linkFreightBill(id, invoices.front(), "N", QVariant());
    }
}

} // namespace kobri::hostdb
