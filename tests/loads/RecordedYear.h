#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/**
 * The consultation over the full year of the demo database at scale 1 (`kobri init-db --scale 1 --hoje 15/12/2026`)
 * compared row by row with the result recorded in data/consulta-ano-escala1.csv: the same loads in the same order,
 * the same texts, numbers equal to the cent. Runs `kobri consulta` on @p db (a file or a server's URI) in
 * @p environment and reports each difference as a test failure, but in the columns of @p arbitrary, whose values the
 * statement leaves to the engine's choice of rows.
 */
void expectTheRecordedYear(const QString& db, const QProcessEnvironment& environment,
                           const QStringList& arbitrary = {});
