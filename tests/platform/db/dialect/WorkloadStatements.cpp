// The statements the library sends, as written for Oracle; the dialect must run every one of them.
#include "WorkloadStatements.h"

#include "FretesCtrcStatements.h"
#include "loads/LoadStatements.h"

namespace kobri::db::dialect::test {

namespace {
/// A statement held as lines, as the library sends it.
QString fromLines(const QStringList& lines)
{
    // Joining with a single newline keeps the lines apart without adding a trailing break, so a
    // statement built from lines reaches the dialect with the same line structure the list holds.
    // An empty list gives an empty string.
    return lines.join(u'\n');
}
} // namespace


// Builds the list once, on the first call, as a function-local static. C++ makes that first
// initialisation thread-safe, and every later call returns the same vector. The reference
// therefore stays valid for the whole program. The LoadStatements and fretesctrc functions are
// called only during that first initialisation, so their text is fixed from then on.
const std::vector<WorkloadStatement>& workloadStatements()
{
    static const std::vector<WorkloadStatement> statements = {
        {"session parameters",
         QStringLiteral(R"sql(select * from kobri.kobri_session where name like '*BDE*%' order by n_value)sql")},
        {"session cleanup",
         QStringLiteral(R"sql(delete kobri.kobri_session where name like '*BDE*%')sql")},
        {"role",
         QStringLiteral(R"sql(SET ROLE KOBRI_USER IDENTIFIED BY K0BR1ROLEPASSW0RDFORTESTS12345)sql")},
        {"NLS settings",
         QStringLiteral(R"sql(BEGIN KOBRI.SET_NLS_PARAMETERS; END;)sql")},
        {"set company",
         QStringLiteral(R"sql(BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;)sql")},
        {"company name",
         QStringLiteral(R"sql(select RAZAO_SOCIAL NOME from KOBRI_FIS.EMPRESA WHERE Codigo_Empresa=:empresa)sql")},
        {"configuration value",
         QStringLiteral(R"sql(SELECT ORDEM_CARREGAMENTO_ROMANEIO FROM KOBRI.CONFIG_KOBRI)sql")},
        {"current company",
         QStringLiteral(R"sql(select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual)sql")},
        {"server clock",
         QStringLiteral(R"sql(SELECT SYSDATE "Data" FROM DUAL)sql")},
        {"error text",
         QStringLiteral(R"sql(select kobri.pkg_erro.mensagem_erro(:1) mensagem from dual)sql")},
        {"inconsistencies",
         QStringLiteral(R"sql(select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from kobri_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie)sql")},
        {"record inconsistencies",
         QStringLiteral(R"sql(BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;)sql")},
        {"clear inconsistencies",
         QStringLiteral(R"sql(BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;END;)sql")},
        {"word search",
         QStringLiteral(R"sql(select c.codigo_cliente, c.razao_social
  from kobri_fin.cliente c
 where upper(c.razao_social) like :WordSearch
)sql")},
        {"word search ordered by title",
         QStringLiteral(R"sql(select c.codigo_cliente, c.razao_social   from kobri_fin.cliente c  where upper(c.razao_social) like :WordSearch
 order by "RAZAO_SOCIAL" DESC /* ORDER DESC */)sql")},
        {"carrier search wrapped",
         QStringLiteral(R"sql(SELECT * FROM (
select T.Sequencial_Transportadora "Código", substr(V.Fantasia,1,50) "Nome Fantasia", T.Razao_Social "Razão Social" from KOBRI_VEN.Transportadora T, kobri_ven.v_entidade v where T.id_entidade = v.id_entidade
)
/* Clausula WHERE */
WHERE Upper("Código") LIKE :valor
/* Clausula ORDER BY */
ORDER BY "Código")sql")},
        {"vehicle search wrapped",
         QStringLiteral(R"sql(SELECT * FROM (
select distinct e.codigo_equipamento "Código", substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) "Descrição", e.numero_placa "Placa" from kobri_fro.equipamento e, kobri_ven.parametro_equipamento p, kobri_rh.funcionario f where e.codigo_equipamento = p.codigo_equipamento (+) and p.codigo_motorista = f.codigo_funcionario (+) order by e.codigo_equipamento
)
/* Clausula WHERE */
WHERE "Placa" >= :valor
/* Clausula ORDER BY */
ORDER BY "Placa")sql")},
        {"multi-select search",
         QStringLiteral(R"sql(SELECT T.*  FROM (
select 0 sel, c.codigo_cliente, c.razao_social, c.ativo from kobri_fin.cliente c
) T 
/* Clausula WHERE */
WHERE Lower("RAZAO_SOCIAL") LIKE :valor
/* Clausula ORDER BY */
 AND ATIVO = 1 )sql")},
        {"carrier lookup",
         QStringLiteral(R"sql(select t.razao_social,
       t.gerar_conhecimento_transporte, 
       t.utiliza_sistema_monitoramento, 
       t.id_entidade 
  from kobri_ven.transportadora t
 where t.sequencial_transportadora = :sequencial_transportadora)sql")},
        {"vehicle lookup",
         QStringLiteral(R"sql(SELECT DISTINCT 
       substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) descricao, 
       e.numero_placa placa 
  FROM kobri_fro.equipamento e, 
       kobri_ven.parametro_equipamento  p, 
       kobri_rh.funcionario f 
 WHERE e.codigo_equipamento = p.codigo_equipamento (+) 
   AND p.codigo_motorista   = f.codigo_funcionario (+) 
   AND e.codigo_equipamento = :codigo_equipamento )sql")},
        {"load query", fromLines(kobri::loads::LoadStatements::qrRomaneio())},
        {"company list", fromLines(kobri::loads::LoadStatements::qEmpresa())},
        {"load documents", fromLines(kobri::loads::LoadStatements::qrNotaSaida())},
        {"freight bills", fromLines(fretesctrc::freightListStatement())},
        {"rural property", fromLines(fretesctrc::ruralPropertyStatement())},
        {"payment kind",
         QStringLiteral(R"sql(SELECT DISTINCT TMP.tipo
 FROM ( 
SELECT EC.TIPO 
   FROM KOBRI_FIN.RELACIONAMENTO_TITULO_RECEBER RC,
   KOBRI_FIN.ESPECIE_COBRANCA EC,     
KOBRI_FIN.TITULO_RECEBER TR    
  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA 
    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  
    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP)sql")},
    };
    // Callers get the shared static by reference; a caller that needs its own list has to copy it.
    return statements;
}

} // namespace kobri::db::dialect::test
