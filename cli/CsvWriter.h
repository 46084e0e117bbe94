#pragma once

#include "db/Query.h"

#include <QString>
#include <QTextStream>

/// A whole dataset as CSV, written row by row: a header of the column names as returned, numbers in plain notation
/// with a dot, dates as YYYY-MM-DD (with HH:MM:SS when they carry a time), null as an empty field; lines end in LF.
void writeCsv(const kobri::db::Query& q, QTextStream& out);

/// One value in plain notation: no exponent, the fewest digits that read back as the same double (38279533.09, not
/// the 38279533.0900000036 of its binary expansion).
QString plainNumber(double value);
