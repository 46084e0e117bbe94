#pragma once

#include "EngineDatabase.h"
#include "db/Session.h"

#include <QSqlDatabase>
#include <QVariantList>

/**
 * @brief A host database with its schema and reference rows on the engine in use (EngineDatabase), registered in
 * the session the way the host registers its connection, without a "Data_Base" component (the library brings its
 * own). Its own statements are written for the embedded file and run on either engine through
 * testengine::forEngine().
 */
class HostFixture {
public:
    explicit HostFixture(const QString& user = QStringLiteral("kobri"));
    ~HostFixture();

    kobri::db::Handle handle() const { return m_handle; }
    /// Where `kobri --db` finds the database: the file's path or the server database's URI.
    QString path() const { return m_database.location(); }
    QSqlDatabase connection() const { return m_database.connection(); }

    /// Runs statements directly on the host's connection (fixture set-up and checks).
    void exec(const QString& sql, const QVariantList& values = {});
    /// The first column of every row of a query, as text.
    QStringList column(const QString& sql);
    void addSessionRow(const QString& name, int order, const QVariant& value);

private:
    QString m_name;
    EngineDatabase m_database;
    kobri::db::Handle m_handle = 0;
};
