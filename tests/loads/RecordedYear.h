#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// The consultation over the full year 16/12/2025 to 15/12/2026 of every company on @p db (a file or a server's URI),
/// as `kobri consulta` writes it in @p environment; a failed run fails the test.
QString consultTheYear(const QString& db, const QProcessEnvironment& environment);

/// Compares two results of that consultation row by row: the same loads in the same order, the same texts, numbers
/// equal to the cent; reports each difference as a test failure.
void expectTheSameLoads(const QString& expectedCsv, const QString& actualCsv);

/**
 * The consultation over the full year of the demo database at scale 1 (`kobri init-db --scale 1 --hoje 15/12/2026`)
 * compared row by row with the result recorded in data/consulta-ano-escala1.csv (expectTheSameLoads).
 */
void expectTheRecordedYear(const QString& db, const QProcessEnvironment& environment);
