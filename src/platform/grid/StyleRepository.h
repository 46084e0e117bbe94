#pragma once

#include "grid/GridStyleSheet.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kobri::grid
{

/**
 * @brief Named cell styles and the grid style sheets built from them.
 *
 * The "Windows Standard" set (windowsStandard()) holds the cell styles of the consultation screens and two
 * sheets with the same assignments, "Default" for plain table views and "Default2" for banded views (which
 * adds the band-header style), both captioned "Windows Standard". The library's data module and the
 * consultation screen each hold a repository of their own made from it.
 */
class StyleRepository
{
public:
    /// The "Windows Standard" styles and sheets, built on first use; grids start with its "Default" sheet.
    static const StyleRepository& windowsStandard();

    void addStyle(const QString& name, const CellStyle& style);
    /// The style of that name; a default (unset) style when there is none.
    CellStyle style(const QString& name) const;

    void addStyleSheet(const GridStyleSheet& sheet);
    /// The sheet of that name, or nullptr.
    const GridStyleSheet* styleSheet(const QString& name) const;

private:
    std::vector<std::pair<QString, CellStyle>> m_styles;
    std::vector<GridStyleSheet> m_sheets;
};

} // namespace kobri::grid
