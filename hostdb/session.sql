-- Tables each connection keeps for itself, as the server keeps a session's rows: created with the connection,
-- seen and changed by it alone, gone when it closes. Two desktops, even under one account, never see or clear each
-- other's rows.

-- Inconsistencies recorded by KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA for the report.
CREATE TEMP TABLE IF NOT EXISTS KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO (
    ID_INCONSISTENCIA INTEGER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA NUMBER,
    DATA DATE,
    CHAVE VARCHAR2(60),
    ESPECIE VARCHAR2(30),
    DOCUMENTO VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000));

-- Inconsistencies found by the online accounting of a session, waiting for grava_inconsistencia.
CREATE TEMP TABLE IF NOT EXISTS KOBRI_FIS__INCONSISTENCIA_PENDENTE (
    ID_PENDENTE INTEGER NOT NULL PRIMARY KEY,
    USUARIO VARCHAR2(30) COLLATE NOCASE,
    CODIGO_EMPRESA NUMBER,
    DATA DATE,
    CHAVE VARCHAR2(60),
    ESPECIE VARCHAR2(30),
    DOCUMENTO VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000));
CREATE INDEX IF NOT EXISTS KOBRI_FIS__INCONSISTENCIA_PENDENTE_USUARIO ON KOBRI_FIS__INCONSISTENCIA_PENDENTE (USUARIO);
