#pragma once

#include "db/Session.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariantList>

/**
 * @brief An embedded host database with its schema and reference rows, registered in the session the way the
 * host registers its connection, without a "Data_Base" component (the library brings its own).
 */
class HostFixture {
public:
    explicit HostFixture(const QString& user = QStringLiteral("kobri"));
    ~HostFixture();

    kobri::db::Handle handle() const { return m_handle; }
    QString path() const { return m_dir.filePath(QStringLiteral("host.db")); }
    QSqlDatabase connection() const;

    /// Runs SQLite statements directly on the host's connection (fixture set-up and checks).
    void exec(const QString& sql, const QVariantList& values = {});
    /// The first column of every row of a SQLite query, as text.
    QStringList column(const QString& sql);
    void addSessionRow(const QString& name, int order, const QVariant& value);

private:
    QTemporaryDir m_dir;
    QString m_name;
    kobri::db::Handle m_handle = 0;
};
