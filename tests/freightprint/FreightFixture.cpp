/*
 * Builds freight-bill test data and drives printing from the bill form for the freight print
 * tests. The constructor can attach a database to the host handle, and always inserts the master
 * rows that bills refer to. addBill inserts a bill from defaults plus overrides. openForm must
 * come before select, printToJson, readPages or print, because those use the form it creates.
 * printToJson points the form's printer at a JSON file, and readPages, items and itemsAt read that
 * file back.
 */
#include "FreightFixture.h"

#include "db/DateTime.h"
#include "db/Query.h"
#include "db/Session.h"
#include "freightprint/FreightPrintJob.h"
#include "textprint/TextPrinter.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DateEdit.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The ids point at rows added by addMasterData: entities 10, 20 and 30, cities 100, 200 and 300,
// carrier 7, driver 8 and invoice 500. The issue date falls inside the March 2024 range that
// openForm sets.
QVariantMap defaultBill(int number)
{
    return {
        {"ID_FRETE_CTRC", number},
        {"CODIGO_EMPRESA", 1},
        {"NUMERO_CTRC", number},
        {"DATA_EMISSAO", "2024-03-05 00:00:00"},
        {"SITUACAO", "P"},
        {"CODIGO_NATUREZA_OPERACAO", 5352},
        {"ID_ENTIDADE_REMETENTE", 10},
        {"ID_ENTIDADE_DESTINATARIO", 20},
        {"ID_ENTIDADE_CONSIGNATARIO", 30},
        {"ENDERECO_CONSIGNATARIO", "Rua C 3"},
        {"CIDADE_CONSIGNATARIO", "Santos"},
        {"UF_CONSIGNATARIO", "SP"},
        {"ID_NATUREZA_CARGA", 1}, // reference row "Carne bovina resfriada"
        {"SEQUENCIAL_NOTA_SAIDA", 500},
        {"ID_CIDADE_PLACA", 300},
        {"ID_CIDADE_COLETA", 100},
        {"ID_CIDADE_ENTREGA", 200},
        {"TRANSPORTADORA", 7},
        {"CODIGO_MOTORISTA", 8},
        {"PLACA", "ABC1D23"},
        {"PLACA_CARRETA", "XYZ9K87"},
        {"QUEMPAGA", 0},
        {"QTDE_VOLUMES", 12},
        {"ESPECIE", "CAIXAS"},
        {"PESO_FATURA", 1500.25},
        {"M3_LITROS", 12.5},
        {"TOTAL_FATURA", 25000},
        {"PESO_FRETE", 300.4},
        {"VALOR_SUBTOTAL", 1100},
        {"VALOR_SEC_CAT", 12.3},
        {"VALOR_DESPESAS", 45.6},
        {"VALOR_PEDAGIO", 78.9},
        {"VALOR_OUTROS", 12.5},
        {"VALOR_TOTAL", 1234.5},
        {"BASE_CALCULO", 1234.5},
        {"ALIQUOTA", 12},
        {"VALOR_ICMS", 148.14},
        {"OBSERVACAO", "CARGA REFRIGERADA"},
    };
}
} // namespace

// With withDatabase false, m_database stays null and the tests connect through the handle
// themselves. The master rows are inserted either way.
FreightFixture::FreightFixture(bool withDatabase)
{
    if (withDatabase) {
        m_database = std::make_unique<kobri::db::Database>(QStringLiteral("Data_Base"));
        m_database->attach(m_host.handle());
    }
    addMasterData();
}

// The form, whose queries read the database, is destroyed before the database.
FreightFixture::~FreightFixture()
{
    m_owner.reset();
    m_database.reset();
}

// The values are bound in order to the statement's ? marks.
void FreightFixture::exec(const QString& sql, const QVariantList& values)
{
    m_host.exec(sql, values);
}

void FreightFixture::addMasterData()
{
    // Invoice 500, used by the default bill, has no receivable title. The title links go only to
    // invoices 800 and 802.
    const QStringList rows = {
        "INSERT INTO KOBRI_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')",
        "INSERT INTO KOBRI_VEN__ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO) "
        "VALUES (10, 'Remetente Ltda', 'Rua A', '10', 'Campinas', 'SP', '11.111.111/0001-11', '111.111.111')",
        "INSERT INTO KOBRI_VEN__ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO) "
        "VALUES (20, 'Destino SA', 'Av B', '200', 'Goiania', 'GO', '22.222.222/0001-22', '222.222')",
        "INSERT INTO KOBRI_VEN__ENTIDADE (ID_ENTIDADE, NOME) VALUES (30, 'Consig Ltda')",
        "INSERT INTO KOBRI_VEN__ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, FONE) "
        "VALUES (40, 'Joao Motorista', '333.333.333-33', '4444', '(11) 5555-0000')",
        "INSERT INTO KOBRI_FIN__CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (100, 'Campinas', 'SP')",
        "INSERT INTO KOBRI_FIN__CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (200, 'Goiania', 'GO')",
        "INSERT INTO KOBRI_FIN__CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (300, 'Rio Verde', 'GO')",
        "INSERT INTO KOBRI_FIN__CEP (CEP, CODIGO_CIDADE) VALUES ('75900-000', 300)",
        "INSERT INTO KOBRI_PEC__PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, ENDERECO, NUMERO, "
        "CEP, INSCRICAO_PRODUTOR) VALUES (60, 20, 'Fazenda Boa Vista', 'Estrada 9', 'km 2', '75900-000', 'PR-123')",
        "INSERT INTO KOBRI_VEN__TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, "
        "CGC, TELEFONE) VALUES (7, 'Transportes Rapidos', 'Rod X', 'km 5', 'Jundiai', '44.444.444/0001-44', "
        "'(11) 4000-0000')",
        "INSERT INTO KOBRI_RH__FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, CNH, ID_ENTIDADE) "
        "VALUES (8, 'Joao Motorista', '123456789', 40)",
        "INSERT INTO KOBRI_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (500, 777)",
        // Reference collection kinds: 1 is "AV", 2 is "BL". Invoice 800 has a "BL" title, 802 an "AV" one.
        "INSERT INTO KOBRI_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA) VALUES (900, 2)",
        "INSERT INTO KOBRI_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA) VALUES (901, 1)",
        "INSERT INTO KOBRI_FIN__RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 900, 800)",
        "INSERT INTO KOBRI_FIN__RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (2, 901, 802)",
    };
    for (const QString& row : rows)
        exec(row);
}

void FreightFixture::addBill(int number, const QVariantMap& overrides)
{
    QVariantMap bill = defaultBill(number);
    // An override replaces the default for an existing column or adds a new column.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        bill.insert(it.key(), it.value());
    // keys() and values() of a QVariantMap both come in key order, so each column lines up with
    // its bound value.
    const QStringList columns = bill.keys();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    exec(QStringLiteral("INSERT INTO KOBRI_PEC__FRETE_CTRC (%1) VALUES (%2)")
             .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         bill.values());
}

TF_Fretes_CTRC& FreightFixture::openForm()
{
    // m_owner owns the form, and m_form points at it. Calling openForm again replaces the previous
    // form.
    m_owner = std::make_unique<TF_Fretes_CTRC>();
    m_form = m_owner.get();
    for (QCheckBox* box : {m_form->cbPendentes, m_form->cbImpressos, m_form->cbCancelados})
        box->setChecked(true);
    // The date edits take OLE date values, so the 1 March to 31 March 2024 range is converted
    // first.
    m_form->AdrockDateTimeEdit1->setValue(kobri::db::toOleDate(QDate(2024, 3, 1)));
    m_form->AdrockDateTimeEdit2->setValue(kobri::db::toOleDate(QDate(2024, 3, 31)));
    // The form opens its list for company 1, the same company the default bills use.
    m_form->abrir(1);
    return *m_form;
}

void FreightFixture::select(const QList<int>& numbers)
{
    kobri::db::Query& bills = *m_form->Q_Fretes;
    QList<kobri::db::Query::Bookmark> bookmarks;
    for (int number : numbers) {
        // A failed ASSERT only returns from select, so bills located before the missing one are
        // then not selected at all.
        ASSERT_TRUE(bills.locate(QStringLiteral("NUMERO_CTRC"), number)) << number;
        bookmarks.append(bills.bookmark());
    }
    m_form->DBGrid1->selectBookmarks(bookmarks);
}

void FreightFixture::printToJson()
{
    // With preview off, printing writes straight to the file. Removing the old file keeps
    // readPages from reading an earlier print's output.
    m_form->RDprint1->settings().preview = false;
    m_form->RDprint1->setOutput(kobri::textprint::OutputTarget::fromPath(jsonPath()));
    QFile::remove(jsonPath());
}

QJsonArray FreightFixture::readPages() const
{
    QFile file(jsonPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object().value("pages").toArray();
}

QJsonArray FreightFixture::print(const kobri::freightprint::FreightLayout& layout, std::exception_ptr* kept)
{
    printToJson();
    std::exception_ptr error;
    // The pages are read even when the job throws, so a failed print can still be inspected.
    try {
        // The job gets the address of the form pointer, in the same way the exports are called.
        kobri::freightprint::FreightPrintJob(layout).run(&m_form);
    } catch (...) {
        error = std::current_exception();
    }
    const QJsonArray pages = readPages();
    // With kept given, the error, or null on success, is stored there and not rethrown.
    if (kept)
        *kept = error;
    else if (error)
        std::rethrow_exception(error);
    return pages;
}

std::vector<PrintedItem> FreightFixture::items(const QJsonArray& pages, int page)
{
    std::vector<PrintedItem> result;
    // QJsonArray::at returns Undefined for an index out of range, so a page that was never printed
    // gives an empty list.
    for (const QJsonValue& value : pages.at(page).toObject().value("items").toArray()) {
        const QJsonObject item = value.toObject();
        result.push_back({item.value("line").toInt(), item.value("column").toInt(), item.value("text").toString(),
                          item.value("pitch").toInt(), item.value("align").toString()});
    }
    return result;
}

std::vector<PrintedItem> FreightFixture::itemsAt(const QJsonArray& pages, int page, int line, int column)
{
    std::vector<PrintedItem> result;
    for (const PrintedItem& item : items(pages, page)) {
        // Only items at exactly this line and column are kept, and several items there are all
        // returned.
        if (item.line == line && item.column == column)
            result.push_back(item);
    }
    return result;
}
