#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kobri::db {

/**
 * Date-times travel as OLE Automation day counts: whole part = days since 30/12/1899, fraction = time
 * of day. 0 or less stands for "no date". The embedded engine stores them as ISO text
 * "YYYY-MM-DD HH:MM:SS".
 */
double toOleDate(const QDateTime& dt);
double toOleDate(const QDate& d);
/// The date and time as read, in UTC (no zone of its own); invalid (an empty text) outside the OLE range, 01/01/0100 to
/// 31/12/9999.
QDateTime fromOleDate(double ole);

/// ISO text "YYYY-MM-DD HH:MM:SS" (the date alone when the time is midnight and dateOnly is set).
QString oleToIso(double ole, bool dateOnly = false);
/// Parses "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; returns false when the text is not such a date.
bool isoToOle(QStringView text, double& ole);
/// The same for UTF-8 bytes, without building a text first (used when fetching rows).
bool isoToOle(const char* bytes, qsizetype length, double& ole);

/// The library's short date format "dd/mm/yyyy" (and " hh:nn:ss" when the value has a time).
QString formatShortDate(double ole);
QString formatDateTime(double ole);
/// Parses "dd/mm/yyyy"; returns 0 for empty or invalid text.
double parseShortDate(const QString& text);

} // namespace kobri::db
