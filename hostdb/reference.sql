-- Reference rows every installation holds, also in a file created with --empty.

INSERT INTO DUAL (DUMMY) VALUES ('X');

INSERT INTO KOBRI__CONFIG_KOBRI (ID_CONFIG, ORDEM_CARREGAMENTO_ROMANEIO, UTILIZA_CTE, DIAS_VENCIMENTO_PADRAO, VERSAO_BANCO)
VALUES (1, 1, 1, 28, '2024.03');

INSERT INTO KOBRI__ERRO_MENSAGEM (CODIGO, MENSAGEM) VALUES
('ORA-00001', 'Registro já cadastrado.' || char(13, 10) || 'Já existe um registro com esta chave; verifique os dados informados.'),
('ORA-00054', 'O registro está sendo alterado por outro usuário. Tente novamente em alguns instantes.'),
('ORA-00060', 'Conflito de acesso simultâneo (deadlock). Repita a operação.'),
('ORA-00904', 'Coluna inexistente no banco de dados. Avise o suporte do sistema.'),
('ORA-00942', 'Tabela ou visão inexistente, ou sem permissão de acesso. Avise o suporte do sistema.'),
('ORA-01017', 'Usuário ou senha inválidos.'),
('ORA-01400', 'Campo obrigatório não informado.'),
('ORA-01407', 'Campo obrigatório não pode ficar em branco.'),
('ORA-01438', 'Valor maior que o permitido para o campo.'),
('ORA-01722', 'Número inválido.'),
('ORA-01830', 'Data em formato inválido.'),
('ORA-01843', 'Mês inválido na data informada.'),
('ORA-01924', 'Papel de acesso não concedido ao usuário ou inexistente. Avise o administrador do sistema.'),
('ORA-01979', 'Senha do papel de acesso ausente ou inválida. Avise o administrador do sistema.'),
('ORA-02291', 'Registro relacionado não encontrado.' || char(13, 10) || 'Verifique se o código informado está cadastrado.'),
('ORA-02292', 'Registro não pode ser excluído:' || char(13, 10) || 'existem outros registros que dependem dele.'),
('ORA-03113', 'A conexão com o servidor de banco de dados foi interrompida. Entre novamente no sistema.'),
('ORA-03114', 'Sem conexão com o servidor de banco de dados. Entre novamente no sistema.'),
('ORA-12154', 'Servidor de banco de dados não encontrado. Verifique a configuração da conexão.'),
('ORA-12541', 'O servidor de banco de dados não está respondendo (sem listener). Avise o suporte.'),
('ORA-12899', 'Texto maior que o tamanho permitido para o campo.');

INSERT INTO KOBRI_FIS__MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES
(1, '01', 'Nota Fiscal'),
(2, '1B', 'Nota Fiscal Avulsa'),
(3, '04', 'Nota Fiscal de Produtor'),
(4, '55', 'Nota Fiscal Eletrônica'),
(5, '57', 'Conhecimento de Transporte Eletrônico'),
(6, '65', 'Nota Fiscal de Consumidor Eletrônica'),
(7, '08', 'Conhecimento de Transporte Rodoviário de Cargas');

INSERT INTO KOBRI_FIS__SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES
('00', 'Tributada integralmente'),
('20', 'Com redução de base de cálculo'),
('40', 'Isenta'),
('41', 'Não tributada'),
('51', 'Diferimento'),
('60', 'ICMS cobrado anteriormente por substituição tributária'),
('90', 'Outras');

INSERT INTO KOBRI_NFE__SITUACAO (TIPO, CODIGO, DESCRICAO) VALUES
('NF', 'D', 'Digitada'),
('NF', 'E', 'Enviada - aguardando retorno'),
('NF', 'A', 'Autorizada'),
('NF', 'R', 'Rejeitada'),
('NF', 'C', 'Cancelada'),
('NF', 'N', 'Denegada'),
('NF', 'I', 'Inutilizada'),
('NS', 'N', 'Normal'),
('NS', 'I', 'Impressa'),
('NS', 'C', 'Cancelada'),
('NS', 'P', 'Pendente'),
('NS', 'D', 'Com divergência'),
('NS', 'E', 'Estornada');

INSERT INTO KOBRI_FRO__TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES
(1, 'Toco'),
(2, 'Truck'),
(3, 'Carreta'),
(4, 'Bitrem'),
(5, 'VUC'),
(6, 'Utilitário'),
(7, 'Carreta Frigorífica');

INSERT INTO KOBRI_FIN__ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES
(1, 'AV', 'À vista'),
(2, 'BL', 'Boleto bancário'),
(3, 'DP', 'Duplicata'),
(4, 'CH', 'Cheque pré-datado'),
(5, 'DE', 'Depósito em conta');

INSERT INTO KOBRI_PEC__NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES
(1, 'Carne bovina resfriada'),
(2, 'Carne bovina congelada'),
(3, 'Carne suína congelada'),
(4, 'Miúdos congelados'),
(5, 'Gado em pé'),
(6, 'Embutidos'),
(7, 'Couro salgado');

INSERT INTO KOBRI_VEN__CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_MODELO_DOCUMENTO_EFD) VALUES
(1, 'Venda', 4),
(2, 'Bonificação', 4),
(3, 'Transferência entre filiais', 4),
(4, 'Venda ao consumidor', 6),
(5, 'Venda com nota manual', 1);

INSERT INTO KOBRI_VEN__SETOR_ENTREGA (ID_SETOR_ENTREGA, DESCRICAO) VALUES
(1, 'Capital'),
(2, 'Região metropolitana'),
(3, 'Interior'),
(4, 'Interestadual');
