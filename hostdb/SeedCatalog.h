#pragma once

#include <QString>
#include <span>

namespace kobri::hostdb
{

/// Fixed lists the demo data is drawn from: Brazilian places, names, products and vehicles.
class SeedCatalog
{
public:
    struct City {
        const char* name;
        const char* uf;
        int ibge;
        const char* cepPrefix;
    };
    struct Company {
        int code;
        const char* name;
        const char* tradeName;
        int cityIndex;
    };
    struct Product {
        const char* name;
        bool byWeight; // sold by the kilogram ('P') or by the unit
        double netWeight;
        double pricePerUnit;
        int boxSize; // > 1: also sold in boxes of that many units
    };
    struct Region {
        const char* name;
        const char* uf;
    };

    static std::span<const City> cities();
    /// A city by its id (ID_CIDADE), counted from 1 in the order of cities().
    static const City& city(int id);
    /// A catalog text as Unicode.
    static QString text(const char* utf8);
    static std::span<const Company> companies();
    static std::span<const Product> products();
    static std::span<const Region> regions();
    static std::span<const char* const> firstNames();
    static std::span<const char* const> lastNames();
    static std::span<const char* const> streets();
    static std::span<const char* const> districts();
    static std::span<const char* const> carrierWords();
    static std::span<const char* const> clientKinds();
    static std::span<const char* const> vehicleModels();
    static std::span<const char* const> farmNames();
    static std::span<const char* const> remarks();
};

} // namespace kobri::hostdb
