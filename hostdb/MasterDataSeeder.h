#pragma once

#include "MasterData.h"
#include "RowWriter.h"

namespace kobri::hostdb
{

class Prng;

/// Writes the registers of the demo data: places, companies and grants, entities, carriers, fleet,
/// drivers, clients, products and rural properties.
class MasterDataSeeder
{
public:
    MasterDataSeeder(RowTarget& rows, Prng& prng, int scale, MasterData& data);
    void run();

private:
    struct Address {
        QString street, number, district, cep;
    };
    Address addressIn(int city);
    QString cepOf(int city, int variant) const;
    QString personName();
    qint64 addEntity(const QString& name, const QString& tradeName, bool company, int city);

    void writeCities();
    void writeRegions();
    void writeCompanies();
    void writeDrivers();
    void writeCarriers();
    void writeFleet();
    void writeClients();
    void writeProducts();
    void writeProducers();

    RowTarget& m_rows;
    Prng& m_prng;
    int m_scale;
    MasterData& m_data;
    RowWriter m_entities;
};

} // namespace kobri::hostdb
