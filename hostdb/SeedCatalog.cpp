/*
 * Holds the fixed demo vocabulary as constant arrays in an anonymous namespace, and exposes each
 * one through a static accessor that returns a std::span over it. Texts stay narrow UTF-8 literals
 * until a caller turns one into a QString with text(). Cities are the only list looked up by id:
 * city() turns id n into row n - 1, so the row order of cityList is itself data.
 */
#include "SeedCatalog.h"

namespace kobri::hostdb
{

namespace
{

// Ids follow position: São Paulo is id 1 and Vitória is id 48, so inserting or moving a row
// renumbers every city after it. Rows are grouped by UF, and a CEP prefix can repeat within a
// state, as '89' does for three Santa Catarina cities, so the prefix alone does not single out a
// city.
const SeedCatalog::City cityList[] = {
    {"São Paulo", "SP", 3550308, "01"},
    {"Campinas", "SP", 3509502, "13"},
    {"Ribeirão Preto", "SP", 3543402, "14"},
    {"São José do Rio Preto", "SP", 3549805, "15"},
    {"Presidente Prudente", "SP", 3541406, "19"},
    {"Araçatuba", "SP", 3502804, "16"},
    {"Santos", "SP", 3548500, "11"},
    {"Bauru", "SP", 3506003, "17"},
    {"Curitiba", "PR", 4106902, "80"},
    {"Londrina", "PR", 4113700, "86"},
    {"Maringá", "PR", 4115200, "87"},
    {"Cascavel", "PR", 4104808, "85"},
    {"Ponta Grossa", "PR", 4119905, "84"},
    {"Foz do Iguaçu", "PR", 4108304, "85"},
    {"Florianópolis", "SC", 4205407, "88"},
    {"Joinville", "SC", 4209102, "89"},
    {"Chapecó", "SC", 4204202, "89"},
    {"Blumenau", "SC", 4202404, "89"},
    {"Porto Alegre", "RS", 4314902, "90"},
    {"Caxias do Sul", "RS", 4305108, "95"},
    {"Passo Fundo", "RS", 4314100, "99"},
    {"Belo Horizonte", "MG", 3106200, "30"},
    {"Uberlândia", "MG", 3170206, "38"},
    {"Uberaba", "MG", 3170107, "38"},
    {"Juiz de Fora", "MG", 3136702, "36"},
    {"Montes Claros", "MG", 3143302, "39"},
    {"Rio de Janeiro", "RJ", 3304557, "20"},
    {"Niterói", "RJ", 3303302, "24"},
    {"Goiânia", "GO", 5208707, "74"},
    {"Anápolis", "GO", 5201108, "75"},
    {"Rio Verde", "GO", 5218805, "75"},
    {"Campo Grande", "MS", 5002704, "79"},
    {"Dourados", "MS", 5003702, "79"},
    {"Três Lagoas", "MS", 5008305, "79"},
    {"Cuiabá", "MT", 5103403, "78"},
    {"Rondonópolis", "MT", 5107602, "78"},
    {"Sinop", "MT", 5107909, "78"},
    {"Brasília", "DF", 5300108, "70"},
    {"Salvador", "BA", 2927408, "40"},
    {"Vitória da Conquista", "BA", 2933307, "45"},
    {"Recife", "PE", 2611606, "50"},
    {"Fortaleza", "CE", 2304400, "60"},
    {"Belém", "PA", 1501402, "66"},
    {"Marabá", "PA", 1504208, "68"},
    {"Porto Velho", "RO", 1100205, "76"},
    {"Ji-Paraná", "RO", 1100122, "76"},
    {"Araguaína", "TO", 1702109, "77"},
    {"Vitória", "ES", 3205309, "29"},
};

// Company codes need not run in sequence (1, 2, 3 and 12). Every cityIndex here, from 9 to 28,
// lies inside the 48 cities whether it is counted from 0 or from 1.
const SeedCatalog::Company companyList[] = {
    {1, "Frigorífico São João Ltda", "Frigorífico São João", 10},
    {2, "Distribuidora de Alimentos Paraná S.A.", "Alimentos Paraná", 9},
    {3, "Carnes Três Corações Indústria e Comércio Ltda", "Três Corações", 22},
    {12, "Açougue e Frios Maringá Ltda - Filial Goiânia", "Frios Maringá GO", 28},
};

// The first 18 rows are sold by weight, with netWeight 1.0 and boxSize 1. The last 10 are sold by
// the unit, each with a boxSize above 1. For those, netWeight follows the size in the name, in
// kilograms: the 500 g charque has 0.5.
const SeedCatalog::Product productList[] = {
    {"Picanha bovina resfriada", true, 1.0, 69.90, 1},
    {"Alcatra bovina resfriada", true, 1.0, 42.50, 1},
    {"Contrafilé bovino", true, 1.0, 45.90, 1},
    {"Fraldinha bovina", true, 1.0, 38.70, 1},
    {"Costela bovina em tiras", true, 1.0, 24.90, 1},
    {"Acém bovino", true, 1.0, 27.40, 1},
    {"Patinho bovino", true, 1.0, 36.80, 1},
    {"Coxão mole bovino", true, 1.0, 39.90, 1},
    {"Maminha bovina", true, 1.0, 44.30, 1},
    {"Cupim bovino", true, 1.0, 33.50, 1},
    {"Filé mignon bovino", true, 1.0, 79.90, 1},
    {"Músculo bovino", true, 1.0, 26.90, 1},
    {"Fígado bovino", true, 1.0, 14.90, 1},
    {"Língua bovina", true, 1.0, 21.50, 1},
    {"Lombo suíno", true, 1.0, 22.90, 1},
    {"Pernil suíno", true, 1.0, 18.40, 1},
    {"Bisteca suína", true, 1.0, 17.90, 1},
    {"Costelinha suína", true, 1.0, 23.60, 1},
    {"Linguiça toscana 5 kg", false, 5.0, 84.50, 4},
    {"Salsicha hot dog 3 kg", false, 3.0, 41.70, 6},
    {"Hambúrguer bovino 56 g cx 36", false, 2.1, 52.90, 10},
    {"Carne moída congelada 1 kg", false, 1.0, 29.90, 12},
    {"Charque bovino 500 g", false, 0.5, 24.80, 20},
    {"Almôndega bovina 1 kg", false, 1.0, 27.30, 12},
    {"Mortadela defumada 1 kg", false, 1.0, 19.90, 8},
    {"Bacon em manta 2 kg", false, 2.0, 61.40, 6},
    {"Coração de frango 1 kg", false, 1.0, 22.10, 12},
    {"Miúdos bovinos sortidos 2 kg", false, 2.0, 18.60, 8},
};

// The UF of every region also occurs among the cities in cityList.
const SeedCatalog::Region regionList[] = {
    {"Grande São Paulo", "SP"},  {"Oeste Paulista", "SP"},    {"Norte do Paraná", "PR"},    {"Grande Curitiba", "PR"},
    {"Oeste Catarinense", "SC"}, {"Serra Gaúcha", "RS"},      {"Triângulo Mineiro", "MG"},  {"Zona da Mata", "MG"},
    {"Região Serrana", "RJ"},    {"Goiânia e entorno", "GO"}, {"Mato Grosso do Sul", "MS"}, {"Norte e Nordeste", "BA"},
};

// Forty first names, many of them accented, so their bytes are UTF-8 and only text() reads them
// right.
const char* const firstNameList[] = {
    "João",    "José",     "Antônio",  "Francisco", "Carlos",    "Paulo",  "Pedro",     "Lucas",
    "Luiz",    "Marcos",   "Luís",     "Gabriel",   "Rafael",    "Daniel", "Marcelo",   "Bruno",
    "Eduardo", "Felipe",   "Raimundo", "Rodrigo",   "Maria",     "Ana",    "Francisca", "Antônia",
    "Adriana", "Juliana",  "Márcia",   "Fernanda",  "Patrícia",  "Aline",  "Sebastião", "Célio",
    "Irineu",  "Valdecir", "Joaquim",  "Benedito",  "Conceição", "Cícero", "Zélia",     "Lúcia",
};

// Twenty-eight last names. 'Conceição' is also in the first-name list.
const char* const lastNameList[] = {
    "Silva",   "Santos",  "Oliveira",  "Souza",     "Rodrigues", "Ferreira", "Alves",
    "Pereira", "Lima",    "Gomes",     "Ribeiro",   "Carvalho",  "Araújo",   "Martins",
    "Rocha",   "Barbosa", "Conceição", "Gonçalves", "Magalhães", "Brandão",  "Assunção",
    "Falcão",  "Simões",  "Guimarães", "Nóbrega",   "Peçanha",   "Loureiro", "Damasceno",
};

// One entry holds its own comma and a km mark ('Rodovia BR-369, km 172'), so an entry is not
// always a plain street name.
const char* const streetList[] = {
    "Rua Sete de Setembro",
    "Avenida Brasil",
    "Rua XV de Novembro",
    "Avenida Paraná",
    "Rua Tiradentes",
    "Rua Marechal Deodoro",
    "Avenida Getúlio Vargas",
    "Rua das Acácias",
    "Rodovia BR-369, km 172",
    "Rua Dom Pedro II",
    "Avenida São Paulo",
    "Rua Goiás",
    "Estrada Municipal do Café",
    "Rua Conceição",
    "Avenida Independência",
    "Rua João Pessoa",
};

// Ten districts, shared by all cities, since nothing here ties a district to a city.
const char* const districtList[] = {
    "Centro",        "Jardim América",      "Vila Nova",  "Zona Industrial", "Parque São Jorge", "Jardim Bela Vista",
    "Vila Operária", "Distrito Industrial", "Água Verde", "Santa Mônica",
};

const char* const carrierWordList[] = {
    "Transportes", "Transportadora", "Expresso", "Logística", "Rodoviário", "Translog", "Frigotrans",
};

const char* const clientKindList[] = {
    "Supermercado", "Mercearia", "Açougue", "Casa de Carnes",        "Restaurante",
    "Churrascaria", "Atacadão",  "Empório", "Padaria e Confeitaria", "Hipermercado",
};

const char* const vehicleModelList[] = {
    "VW 24.280 Constellation", "MB Atego 2430",      "Volvo FH 540",   "Scania R450", "Iveco Tector 240E28",
    "Ford Cargo 1119",         "VW Delivery 11.180", "MB Accelo 1016", "DAF XF 480",  "VW 8.160 Delivery",
};

const char* const farmNameList[] = {
    "Fazenda Santa Fé",    "Fazenda Boa Esperança", "Sítio São José",      "Fazenda Três Irmãos",
    "Estância Bela Vista", "Fazenda Água Limpa",    "Sítio Recanto Feliz", "Fazenda São Sebastião",
    "Fazenda Conceição",   "Fazenda Pôr do Sol",
};

// Four of the six remarks span lines joined by CR LF, and one of them has three lines, so values
// drawn from here can hold line breaks.
const char* const remarkList[] = {
    "Entregar no período da manhã.",
    "Mercadoria refrigerada: manter entre 0 e 4 °C.\r\nNão empilhar acima de 8 caixas.",
    "Cliente exige agendamento prévio.\r\nFalar com o Sr. Ângelo na portaria.",
    "Gado em pé: 38 cabeças.\r\nGTA nº 123456 anexa.",
    "Frete conforme tabela vigente.",
    "Descarga por conta do destinatário.\r\nDoca 3.\r\nHorário: 7h às 16h.",
};

} // namespace

// Each accessor returns a span over its static array: no copy is made, and the span stays valid
// for the whole run.
std::span<const SeedCatalog::City> SeedCatalog::cities()
{
    return cityList;
}
// id must lie in 1 to cities().size(). city(1) is São Paulo, and city(cities().size()) is the last
// row.
const SeedCatalog::City& SeedCatalog::city(int id)
{
    return cityList[id - 1];
}
// Decodes as UTF-8, which matches the literals only when the compiler's narrow execution character
// set is UTF-8.
QString SeedCatalog::text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
std::span<const SeedCatalog::Company> SeedCatalog::companies()
{
    return companyList;
}
std::span<const SeedCatalog::Product> SeedCatalog::products()
{
    return productList;
}
std::span<const SeedCatalog::Region> SeedCatalog::regions()
{
    return regionList;
}
std::span<const char* const> SeedCatalog::firstNames()
{
    return firstNameList;
}
std::span<const char* const> SeedCatalog::lastNames()
{
    return lastNameList;
}
std::span<const char* const> SeedCatalog::streets()
{
    return streetList;
}
std::span<const char* const> SeedCatalog::districts()
{
    return districtList;
}
std::span<const char* const> SeedCatalog::carrierWords()
{
    return carrierWordList;
}
std::span<const char* const> SeedCatalog::clientKinds()
{
    return clientKindList;
}
std::span<const char* const> SeedCatalog::vehicleModels()
{
    return vehicleModelList;
}
std::span<const char* const> SeedCatalog::farmNames()
{
    return farmNameList;
}
// The CR LF breaks inside these entries survive text() unchanged.
std::span<const char* const> SeedCatalog::remarks()
{
    return remarkList;
}

} // namespace kobri::hostdb
