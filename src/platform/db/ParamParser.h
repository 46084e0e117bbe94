#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kobri::db {

/**
 * @brief A statement with its named parameters located. Parameters are ":name" outside string literals,
 * quoted identifiers and comments; "::" and ":=" are not parameters.
 */
struct ParsedSql {
    QStringList names;            ///< distinct names, as first written, in order of first occurrence
    std::vector<int> occurrences; ///< per occurrence in text order: index into names
    QString positional;           ///< every ":name" replaced by "?" (bind once per occurrence)
    QString numbered;             ///< every ":name" replaced by "?N", N = index into names + 1
};

ParsedSql parseParams(const QString& text);

} // namespace kobri::db
