/*
 * Lets googletest print QString and QStringList values in quotes, a list as ["a" "b" ].
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt text types.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << '[';
    for (const QString& line : lines)
        *os << '"' << line.toStdString() << "\" ";
    *os << ']';
}
