#pragma once

#include <QStringList>

namespace kobri::hostdb {

/**
 * @brief The host database on a PostgreSQL server, written from the embedded database's own scripts (schema.sql,
 * reference.sql, session.sql), so that both engines hold the same tables, views, indexes and reference rows.
 *
 * The flattened SCHEMA__OBJECT of the embedded file is SCHEMA.OBJECT on the server (an index keeps its table's
 * schema); objects without a schema (DUAL) are the embedded engine's own and are left out. VARCHAR2 is varchar,
 * NUMBER numeric, DATE timestamp(0), an INTEGER primary key numbers new rows itself, COLLATE NOCASE compares
 * without regard to letter case, and every table with texts stores an empty text as null, as Oracle does.
 *
 * A connection's own (TEMP) table becomes a table of every session in the schema "hostdb", keyed by the session
 * that wrote each row, and the host's name is a view of the rows of the current session alone: two connections,
 * even under one account, never see or change each other's rows. Indexes of such a table lead with the session.
 */
class ServerSchema {
public:
    /// The server's statements for one embedded script, in its order. @throws db::DbError for a statement of a kind
    /// the conversion does not know.
    static QStringList convert(const QString& embeddedScript);

    /// The schemas that hold the host's objects on the server, the emulation's own "hostdb" among them.
    static QStringList schemas();

    /// The whole host database for an empty server database or one to replace: drops the schemas of schemas(),
    /// creates them with every table, view, index and reference row. Needs the orafce extension.
    static QString script();
};

} // namespace kobri::hostdb
