/*
 * Builds the gallery's search entries. Each entry pairs a name, the section Pesquisas and a
 * caption with a callback. The callback fills one of the shared search forms with a statement over
 * the demo schemas, opens it and turns its answer into one line of text. A null code reads as a
 * cancelled search. The multi-select form answers with an optional list, and an empty list is told
 * apart from a cancel.
 */
#include "SearchEntries.h"

#include "db/Query.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "host/SharedForms.h"

namespace {

const QString section = QStringLiteral("Pesquisas");

// The columns carry the captions users read, as the library's own searches do.
const QString products =
    QStringLiteral("SELECT SEQUENCIAL_PRODUTO \"Código\", DESCRICAO \"Descrição\", UNIDADE_MEDIDA \"Unidade\", "
                   "QUANTIDADE_CAIXA \"Quantidade por Caixa\" FROM KOBRI_VEN.PRODUTO ORDER BY DESCRICAO");
// The name is upper-cased before LIKE, so letters in the form's :WordSearch value can only match
// when they are upper case as well.
const QString clientsByWord =
    QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", CIDADE \"Cidade\", UF \"UF\" "
                   "FROM KOBRI_FIN.CLIENTE WHERE upper(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL");
const QString vehicles =
    QStringLiteral("SELECT CODIGO_EQUIPAMENTO \"Código\", NUMERO_PLACA \"Placa\", DESCRICAO \"Descrição\", "
                   "CAPACIDADE_CARGA \"Capacidade de Carga\", ANO_FABRICACAO \"Ano de Fabricação\" "
                   "FROM KOBRI_FRO.EQUIPAMENTO ORDER BY NUMERO_PLACA");
// Only employees whose FUNCAO is exactly 'Motorista' are listed.
const QString drivers = QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\", CATEGORIA_CNH "
                                       "\"Categoria CNH\", CNH \"CNH\" FROM KOBRI_RH.FUNCIONARIO "
                                       "WHERE FUNCAO = 'Motorista'");
const QString carriers = QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\", "
                                        "CIDADE \"Cidade\", UF \"UF\" FROM KOBRI_VEN.TRANSPORTADORA");
// A carrier that issues freight bills counts as active here.
const QString carriersToTick =
    QStringLiteral("SELECT 0 SEL, SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\", "
                   "CIDADE \"Cidade\", UF \"UF\", nvl(GERAR_CONHECIMENTO_TRANSPORTE, 0) ATIVO "
                   "FROM KOBRI_VEN.TRANSPORTADORA ORDER BY RAZAO_SOCIAL");

// A null code is reported as a cancelled search; any other value is shown as text, e.g. 42 gives
// "Código escolhido: 42".
QString chosenCode(const QVariant& code)
{
    return code.isNull() ? QStringLiteral("Pesquisa cancelada.")
                         : QStringLiteral("Código escolhido: ") + code.toString();
}

/// F_PesquisaGlobal keeps the whole accepted row: its second column names the code.
QString openPesquisaGlobal(const QString& statement, bool wordSearch)
{
    // These are fields of the single shared form, so every call sets all three again instead of
    // inheriting the previous entry's statement, result field or word-search flag.
    F_PesquisaGlobal->Query->setSqlText(statement);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = wordSearch;
    const QVariant code = F_PesquisaGlobal->Open();
    if (code.isNull())
        return chosenCode(code);
    // GetResults(2) is read only after a code came back, and its text follows the code after a
    // dash.
    return chosenCode(code) + QStringLiteral(" — ") + F_PesquisaGlobal->GetResults(2).toString();
}

QString tickCarriers()
{
    // The parameters live on the shared form; setting Sql, the active column and multiple
    // selection here replaces whatever an earlier opening left there.
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = carriersToTick;
    p.nomeCampoAtivo = QStringLiteral("ATIVO");
    p.utilizaMultiplasSelecao = true;
    // An empty optional gets the cancel message, an empty list the "nothing ticked" message,
    // otherwise the ticked codes are joined with commas.
    const std::optional<QStringList> codes = F_PesquisaGlobal5Report->Open();
    if (!codes)
        return QStringLiteral("Seleção cancelada.");
    if (codes->isEmpty())
        return QStringLiteral("Nenhuma transportadora marcada.");
    return QStringLiteral("Transportadoras marcadas: ") + codes->join(QStringLiteral(", "));
}

} // namespace

QList<GalleryEntry> searchEntries()
{
    // The callbacks ignore the parent widget they are given.
    return {
        {QStringLiteral("pesquisa-global"), section, QStringLiteral("TF_PesquisaGlobal — produtos, só a lista"),
         [](QWidget*) { return openPesquisaGlobal(products, false); }},
        {QStringLiteral("pesquisa-global-palavra"), section,
         QStringLiteral("TF_PesquisaGlobal — clientes, com pesquisa por palavra"),
         [](QWidget*) { return openPesquisaGlobal(clientsByWord, true); }},
        {QStringLiteral("pesquisa-global2"), section, QStringLiteral("TF_PesquisaGlobal2 — veículos pela descrição"),
         [](QWidget*) {
             return chosenCode(F_PesquisaGlobal2->Open(vehicles, 1, 3, 1, TF_PesquisaGlobal2::pgWordSearch));
         }},
        {QStringLiteral("pesquisa-global5-lista"), section,
         QStringLiteral("TF_PesquisaGlobal5 (pgSingle) — motoristas, só a lista"),
         [](QWidget*) {
             return chosenCode(
                 F_PesquisaGlobal5->Open(drivers, 1, 2, 1, TF_PesquisaGlobal5::pgSingle, QStringLiteral("Nome")));
         }},
        {QStringLiteral("pesquisa-global5-palavra"), section,
         QStringLiteral("TF_PesquisaGlobal5 (pgWordSearch) — transportadoras"),
         [](QWidget*) {
             return chosenCode(F_PesquisaGlobal5->Open(carriers, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch,
                                                       QStringLiteral("Razão Social")));
         }},
        {QStringLiteral("selecao-multipla"), section,
         QStringLiteral("TF_PesquisaGlobal5Report — marcar transportadoras, ativas e inativas"),
         [](QWidget*) { return tickCarriers(); }},
    };
}
