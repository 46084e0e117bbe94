#pragma once

#include <QString>
#include <vector>

namespace kobri::hostdb
{

/// The registers the seed generator created first, which the loads and freight bills refer to.
struct MasterData {
    struct Company {
        int code;
        qint64 entity;
        int city;
        QString cnpj;
        qint64 ownCarrier;
        int weight; // share of the loads, in percent
    };
    struct Vehicle {
        qint64 code;
        QString plate;
        qint64 carrier; // third-party carrier, 0 for the own fleet
        int company;    // owning company, for the own fleet
        qint64 driver;
    };
    struct Client {
        qint64 code;
        qint64 entity;
        int city;
    };
    struct Product {
        qint64 id;
        bool byWeight;
        double netWeight;
        double price;
        qint64 boxId; // the same material sold by the box, 0 when none
        int boxSize;
    };
    struct Producer {
        qint64 entity;
        qint64 property;
        int city;
    };
    struct Invoice {
        qint64 id;
        qint64 number;
    };

    std::vector<Company> companies;
    int cityCount = 0;
    int regionCount = 0;
    std::vector<qint64> thirdPartyCarriers;
    std::vector<Vehicle> ownVehicles;
    std::vector<Vehicle> thirdPartyVehicles;
    std::vector<qint64> drivers;
    std::vector<Client> clients;
    std::vector<Product> products;
    std::vector<Producer> producers;
    std::vector<Invoice> invoices;
    qint64 lastEntity = 0;
    qint64 lastInvoice = 0;
    qint64 lastReceivable = 0;
};

} // namespace kobri::hostdb
