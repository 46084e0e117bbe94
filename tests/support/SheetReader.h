#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

/**
 * Reads the first worksheet of an XLSX file with openpyxl, or of an XLS file with xlrd, in a separate
 * python3 process: readers independent of the writers under test.
 *
 * Result: {"rows": [[cell, ...], ...], "merged": ["A1:C1", ...], "widths": [characters or null, ...], "sheet": name}
 * where a cell is null or {"t": "n"|"d"|"s", "v": number|ISO date-time|text, "f": number format, "b": bold}.
 */
QJsonObject readSheet(const QString& path);

/// The cell at row r, column c (0-based), or a null object.
QJsonObject cellAt(const QJsonObject& sheet, int r, int c);
