#pragma once

#include "db/Query.h"

#include <QString>

/// A whole dataset as CSV: a header of the column names as returned, numbers in plain notation with a dot,
/// dates as YYYY-MM-DD (with HH:MM:SS when they carry a time), null as an empty field; lines end in LF.
QString datasetToCsv(const kobri::db::Query& q);

/// One value in plain notation: no exponent, no trailing zeros.
QString plainNumber(double value);
