#pragma once

#include <QDateTime>
#include <QString>

namespace kobri::hostdb
{

/// Value forms the seed writers share: money rounded to cents and the stored date text.
class SeedValues
{
public:
    static double cents(double value);
    /// 'YYYY-MM-DD HH:MM:SS', formatted directly: Qt's formatter is the seed's hot spot.
    static QString timestamp(const QDateTime& t);
    /// 'YYYY-MM-DD 00:00:00'
    static QString day(const QDate& d);
};

} // namespace kobri::hostdb
