/*
 * Writes the reference registers that loads later point to, and records in MasterData the ids and
 * counts later seeders need. These are cities with their CEPs, sales regions, companies, drivers,
 * carriers, fleet, clients, products and rural producers. run() fixes the order because each step
 * reads what earlier ones stored. Random cities need cityCount, drivers and carriers need the
 * companies, and the fleet needs carriers and drivers. Every person or company also gets an entity
 * row through addEntity, numbered from MasterData::lastEntity.
 */
#include "MasterDataSeeder.h"

#include "BrazilianIds.h"
#include "Prng.h"
#include "SeedCatalog.h"

namespace kobri::hostdb
{

// Only the entity writer is a member because several steps add entities. Each step's own tables
// use a local RowWriter.
MasterDataSeeder::MasterDataSeeder(RowTarget& rows, Prng& prng, int scale, MasterData& data)
    : m_rows(rows), m_prng(prng), m_scale(scale), m_data(data),
      m_entities(rows, QStringLiteral("KOBRI_VEN__ENTIDADE"),
                 {"ID_ENTIDADE", "NOME", "FANTASIA", "TIPO_PESSOA", "CPF_CNPJ", "RG_INSCRICAO", "ENDERECO", "NUMERO",
                  "BAIRRO", "CIDADE", "UF", "CEP", "FONE"})
{
}

void MasterDataSeeder::run()
{
    writeCities();
    writeRegions();
    writeCompanies();
    writeDrivers();
    writeCarriers();
    writeFleet();
    writeClients();
    writeProducts();
    writeProducers();
}

QString MasterDataSeeder::cepOf(int city, int variant) const
{
    // The CEP comes from the city, not from a random draw: catalog prefix, city % 10, variant * 7
    // % 10, a dash and variant * 110 in three digits. City 12 with variant 2 gives the prefix,
    // then 2, 4 and -220. Variants 0 to 2 give three different CEPs per city.
    return QStringLiteral("%1%2%3-%4")
        .arg(SeedCatalog::text(SeedCatalog::city(city).cepPrefix))
        .arg(city % 10)
        .arg(variant * 7 % 10)
        .arg(variant * 110, 3, 10, QChar('0'));
}

MasterDataSeeder::Address MasterDataSeeder::addressIn(int city)
{
    // The CEP is one of the three writeCities registered for the city. The street and district are
    // drawn separately, so they need not match that CEP's row.
    return {SeedCatalog::text(m_prng.pick(SeedCatalog::streets())), QString::number(m_prng.between(10, 3999)),
            SeedCatalog::text(m_prng.pick(SeedCatalog::districts())), cepOf(city, m_prng.between(0, 2))};
}

QString MasterDataSeeder::personName()
{
    return QStringLiteral("%1 %2 %3")
        .arg(SeedCatalog::text(m_prng.pick(SeedCatalog::firstNames())),
             SeedCatalog::text(m_prng.pick(SeedCatalog::lastNames())),
             SeedCatalog::text(m_prng.pick(SeedCatalog::lastNames())));
}

qint64 MasterDataSeeder::addEntity(const QString& name, const QString& tradeName, bool company, int city)
{
    const Address a = addressIn(city);
    const qint64 id = ++m_data.lastEntity;
    // Companies get J with a CNPJ and a 10-digit registration, people get F with a CPF and 9
    // digits. The phone is an area code from 11 to 99, then a 9 and 8 digits.
    m_entities.insert(
        {id, name, tradeName, company ? "J" : "F", company ? BrazilianIds::cnpj(m_prng) : BrazilianIds::cpf(m_prng),
         BrazilianIds::digits(m_prng, company ? 10 : 9), a.street, a.number, a.district,
         SeedCatalog::text(SeedCatalog::city(city).name), SeedCatalog::text(SeedCatalog::city(city).uf), a.cep,
         QStringLiteral("(%1) 9%2").arg(m_prng.between(11, 99)).arg(BrazilianIds::digits(m_prng, 8))});
    return id;
}

void MasterDataSeeder::writeCities()
{
    RowWriter cities(m_rows, QStringLiteral("KOBRI_FIN__CIDADE"), {"ID_CIDADE", "DESCRICAO", "UF", "CODIGO_IBGE"});
    RowWriter ceps(m_rows, QStringLiteral("KOBRI_FIN__CEP"), {"CEP", "CODIGO_CIDADE", "LOGRADOURO", "BAIRRO"});
    const auto list = SeedCatalog::cities();
    // City ids are 1-based catalog positions, which is the range between(1, cityCount) draws from
    // later. Each city's three CEP rows use the first three catalog streets and districts.
    for (int id = 1; id <= int(list.size()); ++id) {
        cities.insert({id, SeedCatalog::text(list[size_t(id - 1)].name), SeedCatalog::text(list[size_t(id - 1)].uf),
                       list[size_t(id - 1)].ibge});
        for (int variant = 0; variant < 3; ++variant)
            ceps.insert({cepOf(id, variant), id, SeedCatalog::text(SeedCatalog::streets()[size_t(variant)]),
                         SeedCatalog::text(SeedCatalog::districts()[size_t(variant)])});
    }
    m_data.cityCount = int(list.size());
}

void MasterDataSeeder::writeRegions()
{
    RowWriter regions(m_rows, QStringLiteral("KOBRI_FIN__REGIAO_VENDA"), {"SEQUENCIAL_REGIAO_VENDA", "NOME", "UF"});
    const auto list = SeedCatalog::regions();
    // Region ids run 1..n, the range that loads and clients draw from through regionCount.
    for (int id = 1; id <= int(list.size()); ++id)
        regions.insert({id, SeedCatalog::text(list[size_t(id - 1)].name), SeedCatalog::text(list[size_t(id - 1)].uf)});
    m_data.regionCount = int(list.size());
}

void MasterDataSeeder::writeCompanies()
{
    RowWriter companies(m_rows, QStringLiteral("KOBRI_FIS__EMPRESA"),
                        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "FANTASIA", "CNPJ", "INSCRICAO_ESTADUAL", "ENDERECO",
                         "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP"});
    RowWriter grants(m_rows, QStringLiteral("KOBRI__USUARIO_EMPRESA"), {"USUARIO", "CODIGO_EMPRESA"});
    // The weights go to catalog companies in order and add up to 100, the range of LoadSeeder's
    // pickCompany roll.
    const int weights[] = {50, 25, 15, 10};
    int i = 0;
    for (const auto& c : SeedCatalog::companies()) {
        const qint64 entity = addEntity(SeedCatalog::text(c.name), SeedCatalog::text(c.tradeName), true, c.cityIndex);
        const Address a = addressIn(c.cityIndex);
        // The company row gets its own CNPJ, drawn apart from the one addEntity wrote for its
        // entity.
        const QString cnpj = BrazilianIds::cnpj(m_prng);
        companies.insert({c.code, SeedCatalog::text(c.name), SeedCatalog::text(c.tradeName), cnpj,
                          BrazilianIds::digits(m_prng, 10), a.street, a.number, a.district,
                          SeedCatalog::text(SeedCatalog::city(c.cityIndex).name),
                          SeedCatalog::text(SeedCatalog::city(c.cityIndex).uf), a.cep});
        // User KOBRI is granted every company, and CONSULTA only company 1.
        grants.insert({"KOBRI", c.code});
        if (c.code == 1)
            grants.insert({"CONSULTA", c.code});
        // ownCarrier stays 0 until writeCarriers assigns it.
        m_data.companies.push_back({c.code, entity, c.cityIndex, cnpj, 0, weights[i++]});
    }
}

void MasterDataSeeder::writeDrivers()
{
    RowWriter drivers(
        m_rows, QStringLiteral("KOBRI_RH__FUNCIONARIO"),
        {"CODIGO_FUNCIONARIO", "NOME", "CNH", "CATEGORIA_CNH", "FUNCAO", "CODIGO_EMPRESA", "ID_ENTIDADE"});
    for (int i = 1; i <= 80 * m_scale; ++i) {
        const QString name = personName();
        // Companies are assigned round-robin by i. With four companies, driver 1 goes to the
        // second company in the list and driver 4 to the first.
        const int company = m_data.companies[size_t(i) % m_data.companies.size()].code;
        const qint64 entity = addEntity(name, QString(), false, m_prng.between(1, m_data.cityCount));
        const qint64 code = 1000 + i;
        // Driver codes run from 1001, and 70% of drivers get CNH category E, the rest D.
        drivers.insert({code, name, BrazilianIds::digits(m_prng, 11), m_prng.chance(0.7) ? "E" : "D", "Motorista",
                        company, entity});
        m_data.drivers.push_back(code);
    }
}

void MasterDataSeeder::writeCarriers()
{
    RowWriter carriers(m_rows, QStringLiteral("KOBRI_VEN__TRANSPORTADORA"),
                       {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "CGC", "ENDERECO", "NUMERO", "CIDADE", "UF",
                        "TELEFONE", "CAPACIDADE_CARGA", "GERAR_CONHECIMENTO_TRANSPORTE",
                        "UTILIZA_SISTEMA_MONITORAMENTO", "ID_ENTIDADE"});
    auto add = [&](qint64 id, const QString& name, const QString& tradeName, const QVariant& capacity) {
        const int city = m_prng.between(1, m_data.cityCount);
        const qint64 entity = addEntity(name, tradeName, true, city);
        const Address a = addressIn(city);
        carriers.insert({id, name, BrazilianIds::cnpj(m_prng), a.street, a.number,
                         SeedCatalog::text(SeedCatalog::city(city).name), SeedCatalog::text(SeedCatalog::city(city).uf),
                         QStringLiteral("(%1) 3%2").arg(m_prng.between(11, 99)).arg(BrazilianIds::digits(m_prng, 7)),
                         capacity, m_prng.chance(0.6) ? 1 : 0, m_prng.chance(0.3) ? 1 : 0, entity});
    };
    qint64 id = 0;
    // Own carriers take ids 1..n in company order. The name reads the catalog company at id - 1,
    // which matches because writeCompanies stored companies in catalog order.
    for (auto& company : m_data.companies) {
        company.ownCarrier = ++id;
        add(id,
            QStringLiteral("Frota Própria - %1")
                .arg(SeedCatalog::text(SeedCatalog::companies()[size_t(id - 1)].tradeName)),
            QStringLiteral("Frota Própria"), 14000);
    }
    // Third-party carriers continue the ids after the own ones. Only they enter
    // thirdPartyCarriers, so a load never draws an own carrier as a third party.
    for (int i = 0; i < 96 * m_scale; ++i) {
        const QString surname = SeedCatalog::text(m_prng.pick(SeedCatalog::lastNames()));
        const QString name =
            QStringLiteral("%1 %2 Ltda").arg(SeedCatalog::text(m_prng.pick(SeedCatalog::carrierWords())), surname);
        // Some carriers never had their capacity registered.
        const QVariant capacity = m_prng.chance(0.08) ? QVariant() : QVariant(m_prng.between(6, 32) * 1000);
        add(++id, name, surname, capacity);
        m_data.thirdPartyCarriers.push_back(id);
    }
}

void MasterDataSeeder::writeFleet()
{
    RowWriter vehicles(m_rows, QStringLiteral("KOBRI_FRO__EQUIPAMENTO"),
                       {"CODIGO_EQUIPAMENTO", "NUMERO_PLACA", "DESCRICAO", "CODIGO_MARCA", "CODIGO_TIPO",
                        "CODIGO_MODELO", "CODIGO_GRUPO", "CODIGO_PROPRIETARIO", "CAPACIDADE_CARGA", "ANO_FABRICACAO",
                        "ID_CIDADE_PLACA"});
    RowWriter parameters(m_rows, QStringLiteral("KOBRI_VEN__PARAMETRO_EQUIPAMENTO"),
                         {"CODIGO_EQUIPAMENTO", "CODIGO_MOTORISTA", "SEQUENCIAL_TRANSPORTADORA"});
    const int count = 120 * m_scale;
    for (int i = 1; i <= count; ++i) {
        // Odd numbers are own fleet and even ones third-party, with codes starting at 501.
        const bool own = i % 2 == 1;
        // Every vehicle gets a company round-robin, but LoadSeeder matches only own vehicles by
        // company. 15% of vehicles have no fixed driver (0).
        MasterData::Vehicle v{500 + i, BrazilianIds::plate(m_prng),
                              own ? 0 : m_prng.pick(std::span<const qint64>(m_data.thirdPartyCarriers)),
                              m_data.companies[size_t(i) % m_data.companies.size()].code,
                              m_prng.chance(0.85) ? m_prng.pick(std::span<const qint64>(m_data.drivers)) : 0};
        const int model = m_prng.between(0, int(SeedCatalog::vehicleModels().size()) - 1);
        const int type = m_prng.between(1, 7);
        // About one vehicle in ten has no capacity registered.
        const QVariant capacity = m_prng.chance(0.1) ? QVariant() : QVariant(m_prng.between(3, 30) * 1000);
        // The brand is model / 2 + 1, so two consecutive models share a brand: model index 5 gives
        // model code 6 and brand 3. The owner column holds the company code for own vehicles and
        // the carrier for third-party ones.
        vehicles.insert({v.code, v.plate, SeedCatalog::text(SeedCatalog::vehicleModels()[size_t(model)]), model / 2 + 1,
                         type, model + 1, own ? 1 : 2, own ? QVariant(v.company) : QVariant(v.carrier), capacity,
                         m_prng.between(2008, 2024), m_prng.between(1, m_data.cityCount)});
        // A parameter row is written for each third-party vehicle and each own vehicle with a
        // driver, and a missing driver is written as NULL.
        if (v.driver != 0 || !own)
            parameters.insert({v.code, v.driver ? QVariant(v.driver) : QVariant(), own ? QVariant() : v.carrier});
        (own ? m_data.ownVehicles : m_data.thirdPartyVehicles).push_back(v);
    }
}

void MasterDataSeeder::writeClients()
{
    RowWriter clients(m_rows, QStringLiteral("KOBRI_FIN__CLIENTE"),
                      {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "FANTASIA", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO",
                       "BAIRRO", "CIDADE", "UF", "CEP", "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "CEP_COBRANCA",
                       "SEQUENCIAL_REGIAO_VENDA", "ID_ENTIDADE", "ATIVO"});
    // Client codes run from 10001, and names add Ltda or ME to the trade name.
    for (int i = 1; i <= 400 * m_scale; ++i) {
        const int city = m_prng.between(1, m_data.cityCount);
        const QString trade = QStringLiteral("%1 %2").arg(SeedCatalog::text(m_prng.pick(SeedCatalog::clientKinds())),
                                                          SeedCatalog::text(m_prng.pick(SeedCatalog::lastNames())));
        const QString name = trade + (m_prng.chance(0.5) ? QStringLiteral(" Ltda") : QStringLiteral(" ME"));
        const qint64 entity = addEntity(name, trade, true, city);
        const Address a = addressIn(city);
        // One client in five bills to another street but keeps the same number and CEP. ATIVO is 1
        // for 90% of clients.
        const bool billingElsewhere = m_prng.chance(0.2);
        const qint64 code = 10000 + i;
        clients.insert(
            {code, name, trade, BrazilianIds::cnpj(m_prng), BrazilianIds::digits(m_prng, 12), a.street, a.number,
             a.district, SeedCatalog::text(SeedCatalog::city(city).name), SeedCatalog::text(SeedCatalog::city(city).uf),
             a.cep,
             billingElsewhere ? QVariant(SeedCatalog::text(m_prng.pick(SeedCatalog::streets()))) : QVariant(a.street),
             a.number, a.cep, m_prng.between(1, m_data.regionCount), entity, m_prng.chance(0.9) ? 1 : 0});
        m_data.clients.push_back({code, entity, city});
    }
}

void MasterDataSeeder::writeProducts()
{
    RowWriter products(m_rows, QStringLiteral("KOBRI_VEN__PRODUTO"),
                       {"SEQUENCIAL_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "UNIDADE_MEDIDA", "QUANTIDADE_CAIXA",
                        "PESO_BRUTO", "PESO_LIQUIDO", "VOLUME"});
    // The material code is 7000 plus the id before it is incremented, and a box variant takes the
    // next id with the same material. A first product with boxes of 12 gets id 101 and material
    // 7100, and its box gets id 102 and material 7100. The next product then gets id 103 and
    // material 7102.
    qint64 id = 100;
    for (const auto& p : SeedCatalog::products()) {
        const qint64 material = 7000 + id;
        // Gross weight is net plus 3%, rounded to 3 decimals, so net 2.5 gives 2.575.
        const double gross = std::round(p.netWeight * 1.03 * 1000) / 1000;
        products.insert(
            {++id, material, SeedCatalog::text(p.name), p.byWeight ? "KG" : "UN", 1, gross, p.netWeight, 0.002});
        MasterData::Product product{id, p.byWeight, p.netWeight, p.pricePerUnit, 0, 1};
        if (p.boxSize > 1) {
            // A box row holds boxSize units, with weights and volume scaled by it and 0.4 added to
            // the gross weight for the box.
            products.insert({++id, material,
                             QStringLiteral("%1 - caixa c/ %2").arg(SeedCatalog::text(p.name)).arg(p.boxSize), "CX",
                             p.boxSize, gross * p.boxSize + 0.4, p.netWeight * p.boxSize, 0.002 * p.boxSize});
            product.boxId = id;
            product.boxSize = p.boxSize;
        }
        m_data.products.push_back(product);
    }
}

void MasterDataSeeder::writeProducers()
{
    RowWriter properties(m_rows, QStringLiteral("KOBRI_PEC__PROPRIEDADE_RURAL"),
                         {"ID_PROPRIEDADE_RURAL", "ID_ENTIDADE", "DESCRICAO", "ENDERECO", "NUMERO", "CEP",
                          "INSCRICAO_PRODUTOR", "CNPJ_PROPRIEDADE"});
    // Property ids run from 301, and 30% of properties carry a CNPJ.
    for (int i = 1; i <= 40 * m_scale; ++i) {
        const int city = m_prng.between(1, m_data.cityCount);
        const qint64 entity = addEntity(personName(), QString(), false, city);
        const qint64 property = 300 + i;
        properties.insert({property, entity, SeedCatalog::text(m_prng.pick(SeedCatalog::farmNames())),
                           QStringLiteral("Estrada Rural, km %1").arg(m_prng.between(2, 60)), "S/N",
                           cepOf(city, m_prng.between(0, 2)), BrazilianIds::digits(m_prng, 10),
                           m_prng.chance(0.3) ? QVariant(BrazilianIds::cnpj(m_prng)) : QVariant()});
        m_data.producers.push_back({entity, property, city});
    }
}

} // namespace kobri::hostdb
