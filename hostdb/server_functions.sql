-- The host database's server functions on a PostgreSQL server, with the results of the embedded database's own
-- (ServerFunctions.cpp). A package's functions live in a schema named after the package. What Oracle keeps per
-- session (the current company, the NLS settings) is a setting of the connection.
-- Each function says what it is, so that the planner may share a consultation among its parallel workers: IMMUTABLE,
-- STABLE (reads tables or the session's settings) or VOLATILE (changes something, or stands for a command); PARALLEL
-- SAFE unless it writes or changes the session's settings, which a worker may not. A worker reads the same settings
-- and session user as the session that started it.

DROP SCHEMA IF EXISTS pkg_kobri, pkg_erro, pkg_inconsistencia_contabil CASCADE;
CREATE SCHEMA pkg_kobri;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;

-- KOBRI.PKG_KOBRI, KOBRI.PERMISSAO_EMPRESA ------------------------------------------------------

CREATE FUNCTION pkg_kobri.set_empresa(empresa numeric) RETURNS void LANGUAGE sql VOLATILE PARALLEL UNSAFE AS $$
    SELECT set_config('kobri.empresa', coalesce(empresa::text, ''), false)
$$;

-- Null until set_empresa ran on the connection.
CREATE FUNCTION pkg_kobri.get_empresa() RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT nullif(current_setting('kobri.empresa', true), '')::numeric
$$;

-- 1 exactly when the session's account was granted the company.
CREATE FUNCTION kobri.permissao_empresa(empresa numeric) RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT count(*)::integer FROM kobri.usuario_empresa
     WHERE usuario = (session_user::text COLLATE hostdb.nocase) AND codigo_empresa = empresa
$$;

-- Values and descriptions -----------------------------------------------------------------------

-- The sum over the order's items of quantity times price, in exact decimals; 0 without items.
CREATE FUNCTION kobri_ven.valor_pedido(pedido numeric) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(sum(quantidade * preco_unitario), 0) FROM kobri_ven.item_pedido
     WHERE sequencial_pedido = pedido
$$;

CREATE FUNCTION kobri_fro.descricao_equipamento(equipamento numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT nullif(trim(coalesce(t.descricao, '') || ' ' || coalesce(e.descricao, '')), '')
      FROM kobri_fro.equipamento e LEFT JOIN kobri_fro.tipo_frota t ON t.codigo_tipo = e.codigo_tipo
     WHERE e.codigo_equipamento = equipamento
$$;

CREATE FUNCTION kobri_nfe.descricao_situacao(situacao text, tipo text) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT s.descricao FROM kobri_nfe.situacao s WHERE s.tipo = upper(descricao_situacao.tipo)
       AND s.codigo = descricao_situacao.situacao
$$;

-- KOBRI.PKG_ERRO --------------------------------------------------------------------------------

-- The readable text of a server error: the one kept for the code ("ORA-nnnnn") of its first line that starts with
-- one; for an application error (ORA-20000 to ORA-20999) without a kept text, its own text up to the call stack
-- (ORA-06512); otherwise the message itself.
CREATE FUNCTION pkg_erro.mensagem_erro(mensagem text) RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    linhas text[] := regexp_split_to_array(mensagem, E'\r\n|\n|\r');
    codigo_pattern constant text := '^\s*(ORA-(\d{5}))\s*:?\s*';
    primeira integer;
    codigo_erro text;
    texto text;
    proprias text[] := '{}';
BEGIN
    IF mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. coalesce(array_length(linhas, 1), 0) LOOP
        codigo_erro := (regexp_match(linhas[i], codigo_pattern))[1];
        IF codigo_erro IS NOT NULL THEN
            primeira := i;
            EXIT;
        END IF;
    END LOOP;
    IF codigo_erro IS NULL THEN
        RETURN mensagem;
    END IF;
    SELECT e.mensagem INTO texto FROM kobri.erro_mensagem e WHERE e.codigo = codigo_erro;
    IF texto IS NOT NULL THEN
        RETURN texto;
    END IF;
    IF substr(codigo_erro, 5)::integer NOT BETWEEN 20000 AND 20999 THEN
        RETURN mensagem;
    END IF;
    linhas[primeira] := regexp_replace(linhas[primeira], codigo_pattern, '');
    FOR i IN primeira .. array_length(linhas, 1) LOOP
        EXIT WHEN btrim(linhas[i], E' \t\r\n\f\v') LIKE 'ORA-06512%';
        proprias := proprias || linhas[i];
    END LOOP;
    texto := btrim(array_to_string(proprias, E'\r\n'), E' \t\r\n\f\v');
    RETURN coalesce(nullif(texto, ''), mensagem);
END
$$;

-- Session settings and roles --------------------------------------------------------------------

CREATE FUNCTION kobri.set_nls_parameters() RETURNS void LANGUAGE sql VOLATILE PARALLEL UNSAFE AS $$
    SELECT set_config('kobri.nls_date_language', 'BRAZILIAN PORTUGUESE', false),
           set_config('kobri.nls_date_format', 'DD/MM/RRRR', false)
$$;

-- SET ROLE ... IDENTIFIED BY ...: the password must match the role's salted hash.
CREATE FUNCTION kobri.set_role(papel text, senha text) RETURNS void LANGUAGE plpgsql VOLATILE PARALLEL SAFE AS $$
DECLARE
    nome constant text := upper(btrim(papel));
    guardada hostdb.role_password%ROWTYPE;
BEGIN
    SELECT * INTO guardada FROM hostdb.role_password WHERE role = nome;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01924: role ''%s'' not granted or does not exist', nome);
    END IF;
    IF encode(sha256(decode(guardada.salt, 'hex') || convert_to(coalesce(senha, ''), 'UTF8')), 'hex')
       IS DISTINCT FROM guardada.hash THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01979: missing or invalid password for role ''%s''', nome);
    END IF;
END
$$;

-- SYS_CONTEXT('USERENV', name) for the names the host reads; found through the search path, as Oracle's own.
CREATE OR REPLACE FUNCTION public.sys_context(espaco text, nome text) RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
BEGIN
    IF upper(espaco) IS DISTINCT FROM 'USERENV' THEN
        RETURN NULL;
    END IF;
    CASE upper(nome)
    WHEN 'SESSION_USER', 'CURRENT_USER' THEN
        RETURN upper(session_user::text);
    WHEN 'NLS_DATE_LANGUAGE' THEN
        RETURN coalesce(nullif(current_setting('kobri.nls_date_language', true), ''), 'BRAZILIAN PORTUGUESE');
    WHEN 'NLS_DATE_FORMAT' THEN
        RETURN coalesce(nullif(current_setting('kobri.nls_date_format', true), ''), 'DD/MM/RRRR');
    ELSE
        RAISE EXCEPTION USING MESSAGE = 'ORA-02003: invalid USERENV parameter';
    END CASE;
END
$$;

-- KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL: the session's own rows (the views of hostdb's tables) ------------------

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void LANGUAGE sql VOLATILE PARALLEL UNSAFE
AS $$
    INSERT INTO kobri_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM kobri_fis.inconsistencia_pendente WHERE usuario = (session_user::text COLLATE hostdb.nocase) OR usuario IS NULL
     ORDER BY id_pendente
$$;

-- Clears the session's pending rows, and the rows that ended sessions left behind.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void LANGUAGE plpgsql VOLATILE
PARALLEL UNSAFE AS $$
DECLARE
    t record;
BEGIN
    DELETE FROM kobri_fis.inconsistencia_pendente WHERE usuario = (session_user::text COLLATE hostdb.nocase) OR usuario IS NULL;
    FOR t IN SELECT table_name FROM information_schema.columns
              WHERE table_schema = 'hostdb' AND column_name = 'sessao' LOOP
        EXECUTE format('DELETE FROM hostdb.%I WHERE split_part(sessao, ''@'', 1)::integer '
                       'NOT IN (SELECT pid FROM pg_stat_activity)', t.table_name);
    END LOOP;
END
$$;
