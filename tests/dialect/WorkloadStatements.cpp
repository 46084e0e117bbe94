// The statements the library sends, as written for Oracle; the dialect must run every one of them.
#include "dialect/WorkloadStatements.h"

namespace kobri::db::dialect::test {

const std::vector<WorkloadStatement>& workloadStatements()
{
    // A function-local static, built once on the first call, so every caller gets the same vector.
    // Each entry pairs a name with the statement text as a raw string literal. The raw strings
    // keep verbatim Oracle forms such as (+) outer joins, decode, nvl, dual, DELETE without FROM,
    // and BEGIN...END blocks. They also keep comment markers, quoted aliases and line breaks.
    // Parameters appear in several forms: named in any case (:empresa, :WordSearch, :EMPRESA),
    // positional (:1), and the same name repeated many times, as :data_inicial and :codigo_empresa
    // are in the load query.
    static const std::vector<WorkloadStatement> statements = {
        {"session parameters (1.1)",
         QStringLiteral(R"sql(select * from kobri.kobri_session where name like '*BDE*%' order by n_value)sql")},
        {"session cleanup (1.1)",
         QStringLiteral(R"sql(delete kobri.kobri_session where name like '*BDE*%')sql")},
        {"role (1.2)",
         QStringLiteral(R"sql(SET ROLE KOBRI_USER IDENTIFIED BY K0BR1ROLEPASSW0RDFORTESTS12345)sql")},
        {"NLS settings (1.2)",
         QStringLiteral(R"sql(BEGIN KOBRI.SET_NLS_PARAMETERS; END;)sql")},
        {"set company (1.2)",
         QStringLiteral(R"sql(BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;)sql")},
        {"company name (1.3)",
         QStringLiteral(R"sql(select RAZAO_SOCIAL NOME from KOBRI_FIS.EMPRESA WHERE Codigo_Empresa=:empresa)sql")},
        {"configuration value (1.3)",
         QStringLiteral(R"sql(SELECT ORDEM_CARREGAMENTO_ROMANEIO FROM KOBRI.CONFIG_KOBRI)sql")},
        {"current company (1.3)",
         QStringLiteral(R"sql(select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual)sql")},
        {"server clock (1.3)",
         QStringLiteral(R"sql(SELECT SYSDATE "Data" FROM DUAL)sql")},
        {"error text (2.1)",
         QStringLiteral(R"sql(select kobri.pkg_erro.mensagem_erro(:1) mensagem from dual)sql")},
        {"inconsistencies (2.2)",
         QStringLiteral(R"sql(select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from kobri_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie)sql")},
        {"record inconsistencies (2.2)",
         QStringLiteral(R"sql(BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;)sql")},
        {"clear inconsistencies (2.2)",
         QStringLiteral(R"sql(BEGIN  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;END;)sql")},
        {"word search (3.2)",
         QStringLiteral(R"sql(select c.codigo_cliente, c.razao_social
  from kobri_fin.cliente c
 where upper(c.razao_social) like :WordSearch
)sql")},
        {"word search ordered by title (3.2)",
         QStringLiteral(R"sql(select c.codigo_cliente, c.razao_social   from kobri_fin.cliente c  where upper(c.razao_social) like :WordSearch
 order by "RAZAO_SOCIAL" DESC /* ORDER DESC */)sql")},
        {"carrier search wrapped (3.3, 4.1)",
         QStringLiteral(R"sql(SELECT * FROM (
select T.Sequencial_Transportadora "Código", substr(V.Fantasia,1,50) "Nome Fantasia", T.Razao_Social "Razão Social" from KOBRI_VEN.Transportadora T, kobri_ven.v_entidade v where T.id_entidade = v.id_entidade
)
/* Clausula WHERE */
WHERE Upper("Código") LIKE :valor
/* Clausula ORDER BY */
ORDER BY "Código")sql")},
        {"vehicle search wrapped (3.3, 4.1)",
         QStringLiteral(R"sql(SELECT * FROM (
select distinct e.codigo_equipamento "Código", substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) "Descrição", e.numero_placa "Placa" from kobri_fro.equipamento e, kobri_ven.parametro_equipamento p, kobri_rh.funcionario f where e.codigo_equipamento = p.codigo_equipamento (+) and p.codigo_motorista = f.codigo_funcionario (+) order by e.codigo_equipamento
)
/* Clausula WHERE */
WHERE "Placa" >= :valor
/* Clausula ORDER BY */
ORDER BY "Placa")sql")},
        {"multi-select search (3.4)",
         QStringLiteral(R"sql(SELECT T.*  FROM (
select 0 sel, c.codigo_cliente, c.razao_social, c.ativo from kobri_fin.cliente c
) T 
/* Clausula WHERE */
WHERE Lower("RAZAO_SOCIAL") LIKE :valor
/* Clausula ORDER BY */
 AND ATIVO = 1 )sql")},
        {"carrier lookup (4.1)",
         QStringLiteral(R"sql(select t.razao_social,
       t.gerar_conhecimento_transporte, 
       t.utiliza_sistema_monitoramento, 
       t.id_entidade 
  from kobri_ven.transportadora t
 where t.sequencial_transportadora = :sequencial_transportadora)sql")},
        {"vehicle lookup (4.1)",
         QStringLiteral(R"sql(SELECT DISTINCT 
       substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) descricao, 
       e.numero_placa placa 
  FROM kobri_fro.equipamento e, 
       kobri_ven.parametro_equipamento  p, 
       kobri_rh.funcionario f 
 WHERE e.codigo_equipamento = p.codigo_equipamento (+) 
   AND p.codigo_motorista   = f.codigo_funcionario (+) 
   AND e.codigo_equipamento = :codigo_equipamento )sql")},
        {"load query (4.2)",
         QStringLiteral(R"sql(with carga_romaneio
 as(select sum(capacidade_carga) capacidade_carga
   ,   sum(peso_bruto) peso_bruto
   ,   sequencial_transportadora
   ,   sequencial_romaneio
   from (select peso_bruto
      ,  capacidade_carga
      ,  sequencial_transportadora
      ,  sequencial_romaneio
     from (select 0 peso_bruto
         ,  e.capacidade_carga capacidade_carga
         ,  r.sequencial_transportadora
         ,  r.sequencial_romaneio
        from kobri_ven.romaneio     r
         ,  kobri_fro.equipamento  e
        where e.codigo_equipamento =(select rom.codigo_veiculo
                  from kobri_ven.romaneio    rom
                  where rom.sequencial_romaneio = r.sequencial_romaneio
                  group by rom.codigo_veiculo
                 )
        and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
        and trunc(r.data)               between :data_inicial and :data_final
        and r.tipo_transporte           = 'PR'
        and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
       union all
       select 0 peso_bruto
        ,   t.capacidade_carga capacidade_carga
        ,   r.sequencial_transportadora
        ,   r.sequencial_romaneio
        from kobri_ven.romaneio       r
         ,  kobri_ven.transportadora t
        where t.sequencial_transportadora = r.sequencial_transportadora
        and not exists( select 1
              from kobri_ven.romaneio    rom
               ,   kobri_fro.equipamento e
              where e.codigo_equipamento = rom.codigo_veiculo
               and rom.sequencial_romaneio = r.sequencial_romaneio
             )
        and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
        and trunc(r.data)               between :data_inicial and :data_final
        and r.tipo_transporte           = 'PR'
        and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
       )
     union all
     select 0 peso_bruto
      ,   t.capacidade_carga capacidade_carga
      ,   r.sequencial_transportadora
      ,   r.sequencial_romaneio
     from kobri_ven.romaneio       r
      ,   kobri_ven.transportadora t
     where t.sequencial_transportadora = r.sequencial_transportadora
      and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
      and trunc(r.data)               between :data_inicial and :data_final
      and r.tipo_transporte           = 'TE'
      and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
     union all
     select sum(decode(i.quantidade_peso,0 ,decode(decode(i.modo_embarque,'L', i.expedido, decode(nvl(i.quantidade_peso,0),0,0,1)),1, i.quantidade_peso,
           decode(i.tipo_unidade_medida, 'P', i.quantidade, i.quantidade * pr.peso_liquido)), i.quantidade_peso ))  peso_bruto
      ,   0 capacidade_carga
      ,   r.sequencial_transportadora
      ,   p.sequencial_romaneio
     from kobri_ven.romaneio    r
      ,   kobri_ven.pedido      p
      ,   kobri_ven.item_pedido i
      ,   kobri_ven.produto     pr
     where pr.quantidade_caixa   = 1
      and pr.sequencial_produto = i.sequencial_produto
      and i.expedido            = 1
      and i.quantidade_faturar  > 0
      and i.sequencial_pedido   = p.sequencial_pedido
      and p.situacao            <> 'C'
      and p.sequencial_romaneio = r.sequencial_romaneio
      and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
      and trunc(r.data)         between :data_inicial and :data_final
      and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
    group by pr.peso_bruto
      ,  pr.peso_liquido
      ,  pr.volume
      ,  r.sequencial_transportadora
      ,  p.sequencial_romaneio
     union all
     select sum(decode(i.quantidade_peso,0 ,decode(decode(i.modo_embarque,'L', i.expedido, decode(nvl(i.quantidade_peso,0),0,0,1)),1, i.quantidade_peso,
           decode(i.tipo_unidade_medida, 'P', i.quantidade, i.quantidade * pr.peso_liquido)), i.quantidade_peso ))  peso_bruto
      ,   0 capacidade_carga
      ,   r.sequencial_transportadora
      ,   p.sequencial_romaneio
     from kobri_ven.romaneio    r
      ,  kobri_ven.pedido      p
      ,  kobri_ven.item_pedido i
      ,  kobri_ven.produto     pr
     where pr.quantidade_caixa   = 1
      and pr.sequencial_produto = i.sequencial_produto
      and i.sequencial_pedido   = p.sequencial_pedido
      and i.expedido            = 0
      and i.quantidade_faturar  > 0
      and p.situacao            <> 'C'
      and p.sequencial_romaneio = r.sequencial_romaneio
      and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
      and trunc(r.data)         between :data_inicial and :data_final
      and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
     group by  pr.peso_bruto
      ,    pr.peso_liquido
      ,    pr.volume
      ,    r.sequencial_transportadora
      ,    p.sequencial_romaneio
     union all
     select (trunc( sum(i.quantidade_faturar) / pr.quantidade_caixa) * prp.peso_bruto) peso_bruto
      ,  0 capacidade_carga
      ,  r.sequencial_transportadora
      ,  p.sequencial_romaneio
     from kobri_ven.romaneio    r
      ,  kobri_ven.pedido      p
      ,  kobri_ven.item_pedido i
      ,  kobri_ven.produto     pr
      ,  kobri_ven.produto     prp
     where pr.sequencial_produto = i.sequencial_produto
      and pr.quantidade_caixa   <> 1
      and prp.codigo_material   = pr.codigo_material
      and prp.quantidade_caixa  = 1
      and i.quantidade_faturar  > 0
      and i.sequencial_pedido   = p.sequencial_pedido
      and p.situacao            <> 'C'
      and p.sequencial_romaneio = r.sequencial_romaneio
      and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
      and trunc(r.data)         between :data_inicial and :data_final
      and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
     group by pr.quantidade_caixa
      ,   prp.peso_bruto
      ,   prp.peso_liquido
      ,   prp.volume
      ,   r.sequencial_transportadora
      ,   p.sequencial_romaneio
     having trunc( sum(i.quantidade_faturar) / pr.quantidade_caixa) > 0
     union all
     select (((sum(i.quantidade_faturar) / pr.quantidade_caixa) - trunc( sum(i.quantidade_faturar) / pr.quantidade_caixa)) * pr.quantidade_caixa) * (prp.peso_bruto / pr.quantidade_caixa) peso_bruto
      ,  0 capacidade_carga
      ,  r.sequencial_transportadora
      ,  p.sequencial_romaneio
     from kobri_ven.romaneio    r
      ,  kobri_ven.pedido      p
      ,  kobri_ven.item_pedido i
      ,  kobri_ven.produto     pr
      ,  kobri_ven.produto     prp
     where pr.quantidade_caixa   <> 1
      and prp.codigo_material   = pr.codigo_material
      and prp.quantidade_caixa  = 1
      and pr.sequencial_produto = i.sequencial_produto
      and i.quantidade_faturar  > 0
      and i.sequencial_pedido   = p.sequencial_pedido
      and p.situacao            <> 'C'
      and p.sequencial_romaneio = r.sequencial_romaneio
      and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
      and trunc(r.data)         between :data_inicial and :data_final
      and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
     group by pr.quantidade_caixa
      ,    prp.peso_bruto
      ,    prp.peso_liquido
      ,    prp.volume
      ,    r.sequencial_transportadora
      ,    p.sequencial_romaneio
     having ( ((sum(i.quantidade_faturar) / pr.quantidade_caixa) - trunc( sum(i.quantidade_faturar) / pr.quantidade_caixa)) * pr.quantidade_caixa)  > 0
    )
  group by sequencial_transportadora
    ,   sequencial_romaneio
  ),
 nota_cte
 as(select tmp.sequencial_romaneio
   ,    sum(tmp.cte_valor_total)cte_valor_total
  from( select md.codigo codigo_modelo_documento
     ,    ne.especie especie_cte
     ,    ne.serie serie_cte
     ,    ne.nota_entrada numero_documento
     ,    ne.data_emissao data_emissao_cte
     ,    ne.valor_total valor_total_cte
     ,    decode(nvl(ne.situacao,'A'),'C',0,ne.valor_total)cte_valor_total
     ,    ne.sequencial_nota_entrada
     ,    ns.sequencial_romaneio
     from kobri_ven.romaneio                rom
      ,  kobri_mat.nota_saida              ns
      ,  kobri_mat.nota_entrada_documentos nd
      ,  kobri_mat.nota_entrada            ne
      ,  kobri_fis.modelo_documento_efd    md
      ,  kobri_nfe.nota_fiscal             nfe
      ,  kobri_fin.cliente                 c
      ,  kobri_ven.pedido                  pd
     where pd.sequencial_pedido (+)          = ns.sequencial_pedido
     and c.codigo_cliente                  = ns.codigo_cliente
     and nfe.id_nota_fiscal(+)             = ns.id_nota_fiscal
     and md.codigo                         = '57'
     and md.id_modelo_documento_efd        = ne.id_modelo_documento_efd
     and ne.sequencial_nota_entrada        = nd.sequencial_nota_entrada
     and nd.np_numero_nota_fiscal_produtor is null
     and nd.tipo                           <> 'C'
     and nd.nota_saida_relacionada         = ns.sequencial_nota_saida
     and ns.sequencial_romaneio            = rom.sequencial_romaneio(+)
     and rom.sequencial_transportadora     = decode(nvl(:sequencial_transportadora,0),0,rom.sequencial_transportadora,:sequencial_transportadora)
     and trunc(rom.data)                   between :data_inicial and :data_final
     and rom.codigo_empresa            = decode(:codigo_empresa,0,rom.codigo_empresa,:codigo_empresa )
     group by md.codigo
      ,    ne.especie
      ,    ne.serie
      ,    ne.nota_entrada
      ,    ne.data_emissao
      ,    ne.valor_total
      ,    ne.situacao
      ,    ne.sequencial_nota_entrada
      ,    ns.sequencial_romaneio
    )tmp
    group by tmp.sequencial_romaneio
  ),
 romaneios
 AS( select r.sequencial_romaneio
   ,    p.sequencial_pedido
   ,    to_date(r.data,'DD/MM/RRRR')data
   ,    max(p.data_entrega)over (partition by r.sequencial_romaneio)data_entrega
   ,    r.codigo_empresa
   ,    c.codigo_cliente
   ,    (case when row_number() over (partition by r.sequencial_romaneio,c.codigo_cliente order by r.sequencial_romaneio) = 1 then
      count(c.codigo_cliente)over (partition by r.sequencial_romaneio,p.sequencial_pedido)
     else
      0
     end)qtde_pedido_carga
   ,    e.cidade unidade_origem
   ,    rv.nome destino_regiao_venda
   ,    r.sequencial_regiao_venda
   ,    rv.nome regiao_venda_descricao
   ,    max(c.uf)over (partition by r.sequencial_romaneio) uf_do_cliente
   ,    r.tipo_transporte
   ,    t.sequencial_transportadora
   ,    t.razao_social  razao_social_transportadora
   ,    r.codigo_veiculo
   ,    r.placa_veiculo
   ,    eq.codigo_equipamento
   ,    eq.codigo_marca
   ,    eq.codigo_tipo
   ,    tf.descricao descricao_veiculo
   ,    eq.codigo_modelo
   ,    eq.codigo_grupo
   ,    eq.codigo_proprietario
   ,    r.km_final
   ,    r.km_inicial
   ,    kobri_ven.valor_pedido(p.sequencial_pedido) valor_pedido
   ,    nvl(r.faturado,0)faturado
   ,    (case when nvl(ns.situacao,'A') = 'C' then
      0
     else
      case when nvl(ns.valor_total,0)>0 then
       ns.valor_total
      else
       kobri_ven.valor_pedido(p.sequencial_pedido)
      end
     end) valor_carga
   ,    r.valor_frete
   from kobri_ven.romaneio       r
    ,   kobri_ven.transportadora t
    ,   kobri_rh.funcionario     f
    ,   kobri_ven.setor_entrega  st
    ,   kobri_fis.empresa        e
    ,   kobri_fin.regiao_venda   rv
    ,   kobri_ven.pedido         p
    ,   kobri_fin.cliente        c
    ,   kobri_fro.equipamento    eq
    ,   kobri_fro.tipo_frota     tf
    ,   kobri_mat.nota_saida     ns
   where ns.sequencial_pedido(+)      = p.sequencial_pedido
    and tf.codigo_tipo(+)            = eq.codigo_tipo
    and eq.codigo_equipamento(+)     = r.codigo_veiculo
    and c.codigo_cliente             = p.codigo_cliente
    and p.sequencial_romaneio(+)     = r.sequencial_romaneio
    and rv.sequencial_regiao_venda(+)= r.sequencial_regiao_venda
    and e.codigo_empresa             = r.codigo_empresa
    and t.sequencial_transportadora = r.sequencial_transportadora
    and r.codigo_veiculo            = decode(nvl(:codigo_veiculo,0),0,r.codigo_veiculo,:codigo_veiculo)
    and r.sequencial_transportadora = decode(nvl(:sequencial_transportadora,0),0,r.sequencial_transportadora,:sequencial_transportadora)
    and r.id_setor_entrega          = st.id_setor_entrega (+)
    and r.codigo_motorista          = f.codigo_funcionario (+)
    and trunc(r.data)               between :data_inicial and :data_final
    and r.codigo_empresa            = decode(:codigo_empresa,0,r.codigo_empresa,:codigo_empresa )
    and KOBRI.PERMISSAO_EMPRESA(r.codigo_empresa) = 1
  )
 select romaneios.sequencial_romaneio
  ,    romaneios.data
  ,    romaneios.data_entrega
  ,    to_char(to_date(romaneios.data_entrega,'DD/MM/RRRR'),'MM/RRRR')mes_ano
  ,    initcap(to_char(to_date(romaneios.data_entrega,'DD/MM/RRRR'), 'mon/yyyy'))mes_ano_extenso
  ,    romaneios.codigo_empresa
  ,    romaneios.unidade_origem
  ,    romaneios.destino_regiao_venda
  ,    romaneios.sequencial_regiao_venda
  ,    romaneios.regiao_venda_descricao
  ,    romaneios.sequencial_regiao_venda||' - '||romaneios.regiao_venda_descricao descricao_regiao_venda
  ,    romaneios.uf_do_cliente
  ,    romaneios.tipo_transporte
  ,    decode(nvl(romaneios.tipo_transporte,'PR'),'TE','Terceiros','Próprio')descricao_tipo_transporte
  ,    romaneios.sequencial_transportadora
  ,    romaneios.razao_social_transportadora
  ,    decode(romaneios.sequencial_transportadora,null,null,romaneios.sequencial_transportadora||' - '||romaneios.razao_social_transportadora) descricao_transportadora
  ,    romaneios.codigo_veiculo
  ,    romaneios.placa_veiculo
  ,    romaneios.codigo_equipamento
  ,    romaneios.codigo_marca
  ,    romaneios.codigo_tipo
  ,    romaneios.descricao_veiculo
  ,    romaneios.codigo_modelo
  ,    romaneios.codigo_grupo
  ,    romaneios.codigo_proprietario
  ,    carga_romaneio.capacidade_carga
  ,    carga_romaneio.peso_bruto
  ,    round(case when (carga_romaneio.capacidade_carga > 0)and(carga_romaneio.peso_bruto>0) then
    (carga_romaneio.peso_bruto/carga_romaneio.capacidade_carga)
    else
    0
    end ,4)*100 percentual_ocupacao
  ,    (romaneios.km_final - romaneios.km_inicial) km_rodado
  ,    sum(romaneios.qtde_pedido_carga)total_entrega
  ,    romaneios.km_final km_rota
  ,    sum(nvl(romaneios.valor_carga,0))valor_carga
  ,    max(nvl(romaneios.valor_frete,0))valor_frete
  ,    nvl(nota_cte.cte_valor_total,0)valor_pago_cte
  ,    (case when max(nvl(romaneios.valor_frete,0))>0 then
    max(nvl(romaneios.valor_frete,0))- nvl(nota_cte.cte_valor_total,0)
   else
    0
   end)   diferenca
  ,    round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(sum(nvl(romaneios.valor_carga,0))>0) then
    (max(nvl(romaneios.valor_frete,0))/sum(nvl(romaneios.valor_carga,0)))
   else
    0
   end ,4)*100 percentual_frete
  ,    sum(round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(sum(nvl(romaneios.valor_carga,0))>0) then
    (max(nvl(romaneios.valor_frete,0))/sum(nvl(romaneios.valor_carga,0)))
   else
    0
   end ,4))over()*100 total_percentual_frete
 ,     round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(carga_romaneio.peso_bruto>0) then
    max(nvl(romaneios.valor_frete,0))/carga_romaneio.peso_bruto
   else
    0
   end ,4) custo_frete
 ,     sum(round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(carga_romaneio.peso_bruto>0) then
    max(nvl(romaneios.valor_frete,0))/carga_romaneio.peso_bruto
   else
    0
   end ,4))over() total_custo_frete
 ,     round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(carga_romaneio.peso_bruto>0) then
    max(nvl(romaneios.valor_frete,0))/carga_romaneio.peso_bruto
   else
    0
   end ,4)*1000 custo_frete_ton
 ,     sum(round(case when (max(nvl(romaneios.valor_frete,0)) > 0)and(carga_romaneio.peso_bruto>0) then
    max(nvl(romaneios.valor_frete,0))/carga_romaneio.peso_bruto
   else
    0
   end ,4))over()*1000 total_custo_frete_ton
 from romaneios
  ,  carga_romaneio
  ,  nota_cte
 where nota_cte.sequencial_romaneio(+)  = romaneios.sequencial_romaneio
  and carga_romaneio.sequencial_romaneio(+)  = romaneios.sequencial_romaneio
group by romaneios.sequencial_romaneio
  ,    romaneios.data
  ,    romaneios.data_entrega
  ,    romaneios.codigo_empresa
  ,    romaneios.unidade_origem
  ,    romaneios.destino_regiao_venda
  ,    romaneios.sequencial_regiao_venda
  ,    romaneios.regiao_venda_descricao
  ,    romaneios.uf_do_cliente
  ,    romaneios.tipo_transporte
  ,    romaneios.sequencial_transportadora
  ,    romaneios.razao_social_transportadora
  ,    romaneios.codigo_veiculo
  ,    romaneios.placa_veiculo
  ,    romaneios.codigo_equipamento
  ,    romaneios.codigo_marca
  ,    romaneios.codigo_tipo
  ,    romaneios.descricao_veiculo
  ,    romaneios.codigo_modelo
  ,    romaneios.codigo_grupo
  ,    romaneios.codigo_proprietario
  ,    carga_romaneio.capacidade_carga
  ,    carga_romaneio.peso_bruto
  ,    romaneios.km_final
  ,    romaneios.km_inicial
  ,    nvl(nota_cte.cte_valor_total,0)
order by  romaneios.data_entrega,romaneios.data)sql")},
        {"company list (4.2)",
         QStringLiteral(R"sql(SELECT /*PRG# 0000*/ * FROM (
SELECT CODIGO_EMPRESA,
  '('||TO_CHAR(CODIGO_EMPRESA,'09')||') ' || RAZAO_SOCIAL RAZAO_SOCIAL
  FROM KOBRI_FIS.EMPRESA
   WHERE KOBRI.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
union all
select 0 codigo_empresa
  ,' < Todas > ' razao_social
from dual
) ORDER BY codigo_empresa)sql")},
        {"load documents (4.3)",
         QStringLiteral(R"sql(with nota_cte
 as(select md.codigo codigo_modelo_documento
   ,    ne.especie especie_cte
   ,    ne.serie serie_cte
   ,    ne.nota_entrada numero_documento
   ,    ne.data_emissao data_emissao_cte
   ,    ne.valor_total valor_total_cte
   ,    decode(nvl(ns.situacao,'A'),'C',0,ne.valor_total)cte_valor_total
   ,    ne.sequencial_nota_entrada
   ,    ns.sequencial_nota_saida
   ,    ns.sequencial_romaneio
   from kobri_mat.nota_saida              ns
    ,  kobri_mat.nota_entrada_documentos nd
    ,  kobri_mat.nota_entrada            ne
    ,  kobri_fis.modelo_documento_efd    md
    ,  kobri_ven.romaneio                rom
    ,  kobri_nfe.nota_fiscal             nfe
    ,  kobri_fin.cliente                 c
    ,  kobri_ven.pedido                  pd
   where pd.sequencial_pedido (+)          = ns.sequencial_pedido
   and c.codigo_cliente                  = ns.codigo_cliente
   and nfe.id_nota_fiscal(+)             = ns.id_nota_fiscal
   and rom.sequencial_romaneio(+)        = ns.sequencial_romaneio
   and md.codigo                         = '57'
   and md.id_modelo_documento_efd        = ne.id_modelo_documento_efd
   and ne.sequencial_nota_entrada        = nd.sequencial_nota_entrada
   and nd.np_numero_nota_fiscal_produtor is null
   and nd.tipo                           <> 'C'
   and nd.nota_saida_relacionada         = ns.sequencial_nota_saida
   and ns.sequencial_romaneio            = :sequencial_romaneio
   group by md.codigo
    ,    ne.especie
    ,    ne.serie
    ,    ne.nota_entrada
    ,    ne.data_emissao
    ,    ne.valor_total
    ,    ns.situacao
    ,    ne.sequencial_nota_entrada
    ,    ns.sequencial_nota_saida
    ,    ns.sequencial_romaneio
  ),
 notas_saidas
 as( SELECT pe.ordem_carregamento
   ,   l.ordem_carregamento_romaneio
   ,   n.codigo_empresa
   ,   e.razao_social
   ,   e.uf uf_empresa
   ,   nvl(md.codigo, mdc.codigo) modelo_documento
   ,   n.especie
   ,   n.serie
   ,   n.nota_saida documento
   ,   decode(n.situacao, null, nvl((select 'D'
               from kobri_mat.nota_saida_divergencia d
               where d.sequencial_nota_saida = n.sequencial_nota_saida
                and rownum = 1),'P'),N.SITUACAO
       ) situacao_nota
   ,   substr(case when ((nfe.situacao is not null) and (nfe.emitente = 0)) then
     kobri_nfe.descricao_situacao(nfe.situacao,'NF')
     else
     kobri_nfe.descricao_situacao(n.situacao,'NS')
     END,1,255) DESC_SITUACAO
   ,   n.sequencial_categoria_pedido
   ,   cap.descricao descricao_categoria
   ,   n.codigo_cliente codigo_destinatario
   ,   c.razao_social razao_social_destinatario
   ,   c.razao_social razao_social_cliente
   ,   c.cgc cgc_cliente
   ,   c.uf estado_cliente
   ,   c.endereco||' '||c.numero endereco_cliente
   ,   c.cidade cidade_cliente
   ,   c.bairro bairro_cliente
   ,   c.cep cep_cliente
   ,   c.inscricao_estadual inscricao_cliente
   ,   c.endereco_cobranca
   ,   c.numero_cobranca
   ,   c.cep_cobranca cep_cobranca_cliente
   ,   n.data_emissao
   ,   n.data_saida
   ,   n.valor_total
   ,   decode(nvl(n.situacao,'A'),'C',0,n.valor_total)valor_total_nota
   ,   n.chave_acesso_nfe
   ,   n.sequencial_pedido
   ,   n.sequencial_nota_saida
   ,   n.sequencial_lancamento
   ,   n.sequencial_romaneio
   ,   n.total_produtos
   ,   decode(nvl(n.situacao,'A'),'C',0,n.total_produtos)total_produtos_nota
   ,   n.sequencial_transportadora
   ,   n.id_nota_fiscal
   from kobri_mat.nota_saida           nsr
   ,   kobri_mat.nota_saida           n
   ,   kobri_nfe.nota_fiscal          nfe
   ,   kobri_fis.modelo_documento_efd md
   ,   kobri_fis.modelo_documento_efd mdc
   ,   kobri_fin.cliente              c
   ,   kobri_ven.categoria_pedido     cap
   ,   kobri_fis.empresa              e
   ,   kobri.config_kobri             l
   ,   kobri_ven.pedido               pe
   where pe.sequencial_pedido (+)             = n.sequencial_pedido
   and e.codigo_empresa                     = n.codigo_empresa
   and mdc.id_modelo_documento_efd(+)       = cap.id_modelo_documento_efd
   and c.codigo_cliente                     = n.codigo_cliente
   and cap.sequencial_categoria_pedido      = n.sequencial_categoria_pedido(+)
   and md.id_modelo_documento_efd(+)        = nfe.id_modelo_documento_efd
   and nfe.id_nota_fiscal(+)                = n.id_nota_fiscal
   and nsr.id_nota_fiscal(+)                = n.id_nota_fiscal_referencia
   and n.sequencial_romaneio                = :sequencial_romaneio
  )
 select notas_saidas.ordem_carregamento
 ,     notas_saidas.ordem_carregamento_romaneio
 ,     notas_saidas.codigo_empresa
 ,     notas_saidas.razao_social
 ,     notas_saidas.uf_empresa
 ,     notas_saidas.modelo_documento
 ,     notas_saidas.especie
 ,     notas_saidas.serie
 ,     notas_saidas.documento
 ,     notas_saidas.situacao_nota
 ,     notas_saidas.desc_situacao
 ,     notas_saidas.sequencial_categoria_pedido
 ,     notas_saidas.descricao_categoria
 ,     notas_saidas.codigo_destinatario
 ,     notas_saidas.razao_social_destinatario
 ,     notas_saidas.data_emissao
 ,     notas_saidas.data_saida
 ,     notas_saidas.valor_total_nota valor_total
 ,     notas_saidas.valor_total_nota
 ,     notas_saidas.sequencial_pedido
 ,     notas_saidas.sequencial_nota_saida
 ,     notas_saidas.sequencial_romaneio
 ,     notas_saidas.total_produtos
 ,     notas_saidas.total_produtos_nota
 ,     nota_cte.sequencial_nota_entrada
 ,     nota_cte.codigo_modelo_documento
 ,     nota_cte.especie_cte
 ,     nota_cte.serie_cte
 ,     nota_cte.numero_documento
 ,     nota_cte.data_emissao_cte
 ,     nota_cte.cte_valor_total valor_total_cte
 ,     case when row_number() over (partition by nota_cte.sequencial_nota_entrada order by nota_cte.sequencial_nota_entrada,notas_saidas.desc_situacao,notas_saidas.desc_situacao) = 1 then
    nota_cte.cte_valor_total
   else
    0
   end cte_valor_total
  from notas_saidas
  ,  nota_cte
 where nota_cte.sequencial_nota_saida(+) = notas_saidas.sequencial_nota_saida
  and nota_cte.sequencial_romaneio(+)   = notas_saidas.sequencial_romaneio
 order by decode(notas_saidas.ordem_carregamento_romaneio, 0, notas_saidas.ordem_carregamento, notas_saidas.ordem_carregamento * -1))sql")},
        {"freight bills (5.1)",
         QStringLiteral(R"sql(SELECT/*PRG# 5128*/ * FROM(
SELECT FR.NUMERO_CTRC,
       TRIM(DECODE(TRUNC(FR.CODIGO_NATUREZA_OPERACAO - TRUNC(FR.CODIGO_NATUREZA_OPERACAO),1),0,TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO,'9999'),TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO,'9999.9'))) CODIGO_NATUREZA_OPERACAO,
       TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO,
       ER.NOME NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE, ER.CIDADE CID_REMETENTE, ER.UF UF_REMETENTE,
       ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,
       NVL(FR.PROPRIEDADE_RURAL_REMETENTE, 0) PROPRIEDADE_RURAL_REMETENTE, FR.ID_PROPRIEDADE_REMETENTE,
       ED.NOME NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN, ED.CIDADE CID_DESTIN, ED.UF UF_DESTIN,
       ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,
       FR.ENDERECO_DESTINATARIO, FR.CIDADE_DESTINATARIO, FR.UF_DESTINATARIO,
       NVL(FR.PROPRIEDADE_RURAL_DESTINATARIO, 0) PROPRIEDADE_RURAL_DESTINATARIO, FR.ID_PROPRIEDADE_DESTINATARIO,
       EC.NOME NOME_CONSIGNATARIO, FR.ENDERECO_CONSIGNATARIO, FR.CIDADE_CONSIGNATARIO, FR.UF_CONSIGNATARIO,
       FR.QUEMPAGA, FR.SEQUENCIAL_NOTA_SAIDA_FRETE,
       NC.DESCRICAO DESCRICAO_NATUREZA, FR.QTDE_VOLUMES, FR.ESPECIE, FR.PESO_FATURA, FR.M3_LITROS, FR.TOTAL_FATURA,
       NVL(NVL(FR.NOTA_SAIDA_TRANSPORTADA,NS.NOTA_SAIDA),0) NOTA_SAIDA_TRANSPORTADA,
       FR.PESO_FRETE, ROUND(FR.VALOR_SUBTOTAL,2) VALOR_SUBTOTAL, FR.VALOR_SEC_CAT, FR.VALOR_DESPESAS, FR.VALOR_PEDAGIO,
       FR.VALOR_OUTROS, ROUND(FR.VALOR_TOTAL,2) VALOR_TOTAL,
       ROUND(FR.BASE_CALCULO,2) BASE_CALCULO, FR.ALIQUOTA, FR.VALOR_ICMS, FR.OBSERVACAO,
       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO || ' ' || TR.NUMERO ENDERECO_TRANSPORTADORA,
       TR.CIDADE CIDADE_TRANSPORTADORA, TR.CGC CGC_TRANSPORTADORA, TR.TELEFONE TELEFONE_TRANSPORTADORA,
       FU.NOME NOME_MOTORISTA, FU.CNH CNH_MOTORISTA, EFU.CPF_CNPJ CPF_MOTORISTA, EFU.RG_INSCRICAO RG_MOTORISTA,
       EFU.FONE FONE_MOTORISTA, FR.PLACA, FR.PLACA_CARRETA, CP.DESCRICAO CIDADE_PLACA, FR.SITUACAO
  FROM KOBRI_PEC.FRETE_CTRC FR, KOBRI_VEN.ENTIDADE ER, KOBRI_VEN.ENTIDADE ED, KOBRI_VEN.ENTIDADE EC,
       KOBRI_PEC.NATUREZA_CARGA NC, KOBRI_MAT.NOTA_SAIDA NS, KOBRI_FIN.CIDADE CP, KOBRI_FIN.CIDADE CC,
       KOBRI_FIN.CIDADE CE, KOBRI_FIS.SITUACAO_TRIBUTARIA TRI, KOBRI_VEN.TRANSPORTADORA TR,
       KOBRI_RH.FUNCIONARIO FU, KOBRI_VEN.ENTIDADE EFU, KOBRI_FRO.EQUIPAMENTO EQ
 WHERE FR.ID_ENTIDADE_REMETENTE      = ER.ID_ENTIDADE
   AND FR.ID_ENTIDADE_DESTINATARIO   = ED.ID_ENTIDADE
   AND FR.ID_ENTIDADE_CONSIGNATARIO  = EC.ID_ENTIDADE(+)
   AND FR.ID_NATUREZA_CARGA          = NC.ID_NATUREZA_CARGA
   AND FR.SEQUENCIAL_NOTA_SAIDA      = NS.SEQUENCIAL_NOTA_SAIDA(+)
   AND FR.ID_CIDADE_PLACA            = CP.ID_CIDADE(+)
   AND FR.ID_CIDADE_COLETA           = CC.ID_CIDADE
   AND FR.ID_CIDADE_ENTREGA          = CE.ID_CIDADE
   AND FR.SITUACAO_TRIBUTACAO_ICMS   = TRI.CODIGO_SITUACAO_TRIBUTARIA (+)
   AND FR.TRANSPORTADORA             = TR.SEQUENCIAL_TRANSPORTADORA (+)
   AND FR.CODIGO_MOTORISTA           = FU.CODIGO_FUNCIONARIO (+)
   AND FU.ID_ENTIDADE                = EFU.ID_ENTIDADE(+)
   AND FR.CODIGO_VEICULO             = EQ.CODIGO_EQUIPAMENTO (+)
   AND FR.CODIGO_EMPRESA             = :EMPRESA
   AND FR.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)
   AND FR.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY FR.NUMERO_CTRC ASC, FR.DATA_EMISSAO ASC
))sql")},
        {"rural property (5.1)",
         QStringLiteral(R"sql(SELECT /*PRG# 14960*/ pr.descricao "Propriedade", cd.descricao "Cidade", cd.uf "UF",
       pr.Endereco || ' ' || PR.NUMERO "Endereco", pr.inscricao_produtor "Inscricao",
       nvl(pr.cnpj_propriedade, en.cpf_cnpj) "CPF"
  from kobri_fin.cidade cd, kobri_fin.cep cp, kobri_pec.propriedade_rural pr, kobri_ven.Entidade en
 where en.id_entidade = pr.id_entidade
   and pr.cep = cp.cep
   and cp.codigo_cidade = cd.id_cidade
   and pr.id_propriedade_rural =  :Propriedade
 order by pr.descricao, cd.descricao)sql")},
        {"payment kind (5.2)",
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
    // Returns a reference to the static vector, which stays valid for the rest of the program.
    // Callers see it read-only through the const reference.
    return statements;
}

} // namespace kobri::db::dialect::test
