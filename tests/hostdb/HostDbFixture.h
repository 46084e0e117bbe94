#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

/// A fresh host database file per test, opened through hostdb::open; connections are removed at the end.
class HostDbFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    QString path(const QString& name = QStringLiteral("host.db")) const { return m_dir.filePath(name); }
    /// Opens (creating on first use) the test's file as @p user on a new connection.
    QSqlDatabase connect(const QString& user = QStringLiteral("KOBRI"));
    /// Runs a statement; fails the test on error. @returns the first column of the first row (or invalid).
    static QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    /// Runs a statement expected to fail. @returns the error text.
    static QString errorOf(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

private:
    QTemporaryDir m_dir;
    QStringList m_connections;
};
