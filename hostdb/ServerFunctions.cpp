/*
 * Provides SQLite functions that stand in for the host server's packages, procedures and
 * SYS_CONTEXT on one connection. installServerFunctions registers each entry of registrations with
 * a heap-held shared_ptr to one SessionContext as its user data, so all the functions of a
 * connection read and change the same session state. Each implementation runs inside guarded,
 * which turns any exception into an ORA- worded result error. The lookups run their own statements
 * on the calling connection through Statement, and cachedLookup keeps numeric-argument results in
 * the session's LookupCache instances.
 */
#include "ServerFunctions.h"

#include "OracleMessage.h"
#include "RolePassword.h"
#include "SessionContext.h"
#include "Statement.h"
#include "db/DbError.h"
#include "db/sqlite/OracleNumber.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace kobri::hostdb
{

namespace
{

using db::dialect::OracleNumber;
using SharedContext = std::shared_ptr<SessionContext>;

/// An error that reaches SQLite as the function's result error, worded as the server words it.
struct ServerError {
    // The text is passed to SQLite as it stands, so it must already begin with its ORA- code.
    QString message;
};

SessionContext& session(sqlite3_context* ctx)
{
    // The user data is the SharedContext* allocated per function in installServerFunctions, so it
    // is dereferenced twice to reach the shared context.
    return **static_cast<SharedContext*>(sqlite3_user_data(ctx));
}

sqlite3* handleOf(sqlite3_context* ctx)
{
    return sqlite3_context_db_handle(ctx);
}

QString textArg(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // A NULL argument gives a null QString; the byte count is taken from SQLite rather than from a
    // terminating zero.
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before utf8 goes out of scope.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

/// The first column of the first row of a statement, or NULL when it returns no row.
void resultOfLookup(sqlite3_context* ctx, const char* sql, std::initializer_list<sqlite3_value*> args)
{
    // Arguments bind to ?1, ?2, ... in the order given; only the first row is read, and
    // sqlite3_result_value copies the column before the statement is finalized.
    Statement st(handleOf(ctx), sql);
    int i = 1;
    for (sqlite3_value* arg : args)
        st.bindValue(i++, arg);
    if (st.step())
        sqlite3_result_value(ctx, st.valueAt(0));
    else
        sqlite3_result_null(ctx);
}

using Lookup = double (*)(sqlite3_context*, sqlite3_value*);
/// The results for every argument, (argument, result), computed in one pass.
using LoadEvery = std::vector<std::pair<double, double>> (*)(sqlite3_context*);

/// A numeric result of a statement with one argument, through the connection's cache when the argument
/// is a number. With @p loadEvery, many distinct arguments make the cache load every result at once; an
/// argument it then does not know has @p emptyResult.
double cachedLookup(sqlite3_context* ctx, LookupCache& cache, sqlite3_value* arg, Lookup lookup,
                    LoadEvery loadEvery = nullptr, double emptyResult = 0)
{
    const int type = sqlite3_value_type(arg);
    // Text, NULL and blob arguments, and any call for which cache.refresh returns false, bypass
    // the cache and query directly.
    if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || !cache.refresh(handleOf(ctx)))
        return lookup(ctx, arg);
    // Keyed by the double form, so the integer 5 and the real 5.0 share one entry.
    const double key = sqlite3_value_double(arg);
    if (const auto known = cache.find(key))
        return *known;
    // Once the cache holds every value, a missing key means the statement has no result for it, so
    // no query runs.
    if (cache.holdsEveryValue())
        return emptyResult;
    // Whether to switch to a full load is the cache's choice; without loadEvery it never happens
    // and each miss costs one query.
    if (loadEvery && cache.wantsEveryValue()) {
        cache.setEveryValue(loadEvery(ctx));
        return cache.find(key).value_or(emptyResult);
    }
    const double value = lookup(ctx, arg);
    cache.store(key, value);
    return value;
}

void runForUser(sqlite3_context* ctx, const char* sql)
{
    Statement st(handleOf(ctx), sql);
    // The session user is always ?1; the statement runs once and the call returns NULL like a
    // procedure.
    st.bind(1, session(ctx).user);
    st.step();
    sqlite3_result_null(ctx);
}

// --- KOBRI.PKG_KOBRI, KOBRI.PERMISSAO_EMPRESA ---------------------------------------------------

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto& current = session(ctx).currentCompany;
    // NULL clears the current company; any other argument is kept as its double value.
    current = isNull(argv[0]) ? std::nullopt : std::optional<double>(sqlite3_value_double(argv[0]));
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto& current = session(ctx).currentCompany;
    if (!current)
        sqlite3_result_null(ctx);
    else if (*current == std::floor(*current))
        sqlite3_result_int64(ctx, sqlite3_int64(*current));
    else
        sqlite3_result_double(ctx, *current);
}

double grantOf(sqlite3_context* ctx, sqlite3_value* company)
{
    // The grant is only the existence of a row for this user and company: 1 if found, else 0.
    Statement st(handleOf(ctx), "SELECT 1 FROM KOBRI__USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
    st.bind(1, session(ctx).user);
    st.bindValue(2, company);
    return st.step() ? 1 : 0;
}

void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL company is never granted and never reaches the cache.
    if (isNull(argv[0]))
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int(ctx, int(cachedLookup(ctx, session(ctx).companyPermissions, argv[0], grantOf)));
}

// --- values and descriptions --------------------------------------------------------------------

/// Adds one item to an order's value as the server adds decimals, so that no binary noise shows in the value.
double withItem(double value, const Statement& items)
{
    // Columns 1 and 2 are QUANTIDADE and PRECO_UNITARIO in the itemValues select list; column 0 is
    // the order.
    return OracleNumber::add(value, OracleNumber::multiply(items.doubleAt(1), items.doubleAt(2)));
}

// Both read an order's items in the order of the index on the order (then by rowid), so that the decimal
// sums come out the same.
constexpr const char* itemValues = "SELECT SEQUENCIAL_PEDIDO, QUANTIDADE, PRECO_UNITARIO FROM KOBRI_VEN__ITEM_PEDIDO "
                                   "INDEXED BY KOBRI_VEN__ITEM_PEDIDO_PEDIDO "
                                   "WHERE QUANTIDADE IS NOT NULL AND PRECO_UNITARIO IS NOT NULL";

double orderValueOf(sqlite3_context* ctx, sqlite3_value* order)
{
    // The filter is appended to the shared select so one order's items are summed in the same
    // order as in everyOrderValue.
    Statement st(handleOf(ctx), (QByteArray(itemValues) + " AND SEQUENCIAL_PEDIDO = ?1").constData());
    st.bindValue(1, order);
    double value = 0;
    // Items with a NULL quantity or price are excluded by the WHERE, so an order without priced
    // items sums to 0.
    while (st.step())
        value = withItem(value, st);
    return value;
}

std::vector<std::pair<double, double>> everyOrderValue(sqlite3_context* ctx)
{
    Statement st(
        handleOf(ctx),
        (QByteArray(itemValues) + " AND SEQUENCIAL_PEDIDO IS NOT NULL ORDER BY SEQUENCIAL_PEDIDO").constData());
    std::vector<std::pair<double, double>> values;
    while (st.step()) {
        // Rows arrive sorted by order, so a new pair starts whenever the order changes: rows for
        // orders 7, 7, 9 give two pairs, (7, sum of two items) and (9, one item).
        if (values.empty() || values.back().first != st.doubleAt(0))
            values.emplace_back(st.doubleAt(0), 0.0);
        values.back().second = withItem(values.back().second, st);
    }
    return values;
}

void valorPedido(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The default emptyResult of 0 gives an order missing from a full load the same 0 that
    // orderValueOf gives an order without priced items.
    sqlite3_result_double(ctx, cachedLookup(ctx, session(ctx).orderValues, argv[0], orderValueOf, everyOrderValue));
}

void descricaoEquipamento(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The type's description comes first, then the equipment's; both empty or absent gives NULL,
    // and an unknown equipment gives no row and so NULL.
    resultOfLookup(ctx,
                   "SELECT NULLIF(TRIM(COALESCE(T.DESCRICAO, '') || ' ' || COALESCE(E.DESCRICAO, '')), '') "
                   "FROM KOBRI_FRO__EQUIPAMENTO E LEFT JOIN KOBRI_FRO__TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO "
                   "WHERE E.CODIGO_EQUIPAMENTO = ?1",
                   {argv[0]});
}

void descricaoSituacao(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The parameters are crossed: argv[1] is upper-cased and matched to TIPO, argv[0] to CODIGO.
    resultOfLookup(ctx, "SELECT DESCRICAO FROM KOBRI_NFE__SITUACAO WHERE TIPO = UPPER(?2) AND CODIGO = ?1",
                   {argv[0], argv[1]});
}

// --- KOBRI.PKG_ERRO -----------------------------------------------------------------------------

QString readableText(sqlite3* db, const QString& message)
{
    // A message without a parsable code is returned unchanged and no lookup runs.
    const OracleMessage parsed(message);
    if (parsed.code().isEmpty())
        return message;
    Statement st(db, "SELECT MENSAGEM FROM KOBRI__ERRO_MENSAGEM WHERE CODIGO = ?1");
    st.bind(1, parsed.code());
    // A text registered for the code wins; a NULL MENSAGEM falls through as if none were
    // registered.
    if (st.step() && !st.isNull(0))
        return st.textAt(0);
    // Next comes the application text parsed from the message, and when that is empty, the
    // original message.
    const QString own = parsed.applicationText();
    return own.isEmpty() ? message : own;
}

void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL in gives NULL out.
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, readableText(handleOf(ctx), textArg(argv[0])));
}

// --- session settings and roles -----------------------------------------------------------------

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto& s = session(ctx);
    // Restores the same values SessionContext starts with.
    s.dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
    s.dateFormat = QStringLiteral("DD/MM/RRRR");
    sqlite3_result_null(ctx);
}

void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The role is trimmed and upper-cased before the lookup and is stored in that form.
    const QString role = textArg(argv[0]).trimmed().toUpper();
    Statement st(handleOf(ctx), "SELECT SALT, HASH FROM HOSTDB__ROLE_PASSWORD WHERE ROLE = ?1");
    st.bind(1, role);
    // An unknown role fails with ORA-01924 and a wrong password with ORA-01979; the role is added
    // only after both checks pass, and enabling it again leaves the set unchanged.
    if (!st.step())
        throw ServerError{QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role)};
    if (!RolePassword(st.textAt(0), st.textAt(1)).matches(textArg(argv[1])))
        throw ServerError{QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role)};
    session(ctx).enabledRoles.insert(role);
    sqlite3_result_null(ctx);
}

/// SYS_CONTEXT('USERENV', name) for the names the emulation keeps.
void sysContext(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto& s = session(ctx);
    const QString name = textArg(argv[1]).toUpper();
    // Any namespace other than USERENV, in any letter case, gives NULL.
    if (textArg(argv[0]).toUpper() != QLatin1String("USERENV"))
        return sqlite3_result_null(ctx);
    if (name == QLatin1String("SESSION_USER") || name == QLatin1String("CURRENT_USER"))
        return resultText(ctx, s.user);
    if (name == QLatin1String("NLS_DATE_LANGUAGE"))
        return resultText(ctx, s.dateLanguage);
    if (name == QLatin1String("NLS_DATE_FORMAT"))
        return resultText(ctx, s.dateFormat);
    // USERENV names other than the four above raise ORA-02003.
    throw ServerError{QStringLiteral("ORA-02003: invalid USERENV parameter")};
}

// --- KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL ------------------------------------------------------

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Copies the pending rows of the session user and those with no user, in ID_PENDENTE order;
    // the pending rows stay until zeraInconsistencia deletes them.
    runForUser(ctx, "INSERT INTO KOBRI_FIS__INCONSISTENCIA_CONTABILIZACAO "
                    "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                    "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                    "FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE WHERE USUARIO = ?1 OR USUARIO IS NULL "
                    "ORDER BY ID_PENDENTE");
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Uses the same WHERE as gravaInconsistencia, so the two calls together move exactly the rows
    // that were copied.
    runForUser(ctx, "DELETE FROM KOBRI_FIS__INCONSISTENCIA_PENDENTE WHERE USUARIO = ?1 OR USUARIO IS NULL");
}

// --- registration -------------------------------------------------------------------------------

using Implementation = void (*)(sqlite3_context*, int, sqlite3_value**);

/// Runs an implementation with every error turned into the function's result error: nothing may unwind
/// through SQLite's C frames.
template <Implementation F> void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Each implementation is a template argument, so every registration gets its own plain
    // function pointer that SQLite can call.
    try {
        F(ctx, argc, argv);
    } catch (const ServerError& e) {
        // A length of -1 makes SQLite read the message up to its terminating zero.
        sqlite3_result_error(ctx, e.message.toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        // A database error inside the function keeps its own code, as a PL/SQL function passes it on.
        const QString message = messageOf(e);
        // A message without a code gets one, so "no such table: X" becomes "ORA-20000: no such
        // table: X".
        const QString text = message.startsWith(QLatin1String("ORA-")) ? message : QStringLiteral("ORA-20000: ") + message;
        sqlite3_result_error(ctx, text.toUtf8().constData(), -1);
    } catch (...) {
        // Anything not derived from std::exception gets a fixed message.
        sqlite3_result_error(ctx, "ORA-20000: erro interno do servidor", -1);
    }
}

struct Registration {
    const char* name;
    int argCount;
    Implementation function;
};

// SQLite matches a call by name and argument count, so a call with any other count does not reach
// these implementations.
constexpr Registration registrations[] = {
    {"KOBRI__PKG_KOBRI__SET_EMPRESA", 1, guarded<setEmpresa>},
    {"KOBRI__PKG_KOBRI__GET_EMPRESA", 0, guarded<getEmpresa>},
    {"KOBRI__PERMISSAO_EMPRESA", 1, guarded<permissaoEmpresa>},
    {"KOBRI_VEN__VALOR_PEDIDO", 1, guarded<valorPedido>},
    {"KOBRI_FRO__DESCRICAO_EQUIPAMENTO", 1, guarded<descricaoEquipamento>},
    {"KOBRI_NFE__DESCRICAO_SITUACAO", 2, guarded<descricaoSituacao>},
    {"KOBRI__PKG_ERRO__MENSAGEM_ERRO", 1, guarded<mensagemErro>},
    {"KOBRI__SET_NLS_PARAMETERS", 0, guarded<setNlsParameters>},
    {"KOBRI__SET_ROLE", 2, guarded<setRole>},
    {"SYS_CONTEXT", 2, guarded<sysContext>},
    {"KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, guarded<gravaInconsistencia>},
    {"KOBRI_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, guarded<zeraInconsistencia>},
};

void releaseContext(void* p)
{
    // The destructor SQLite calls for each function drops that function's reference; the context
    // is freed with the last one.
    delete static_cast<SharedContext*>(p);
}

} // namespace

void installServerFunctions(sqlite3* db, const QString& user)
{
    auto context = std::make_shared<SessionContext>();
    // The user is trimmed and upper-cased once, and every statement that binds session(ctx).user
    // uses that form.
    context->user = user.trimmed().toUpper();
    for (const Registration& r : registrations) {
        // Each function holds its own reference, so the context lives until the last one is dropped.
        auto* ref = new SharedContext(context);
        // A failed registration throws at once; the functions registered before it stay on the
        // connection.
        if (sqlite3_create_function_v2(db, r.name, r.argCount, SQLITE_UTF8, ref, r.function, nullptr, nullptr,
                                       releaseContext) != SQLITE_OK)
            throw db::DbError(QStringLiteral("Erro ao registrar a função %1: %2")
                                  .arg(QLatin1String(r.name), QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

} // namespace kobri::hostdb
