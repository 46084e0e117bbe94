#pragma once

#include <QString>

namespace kobri::ui
{

/// One column of a data grid: the field it shows, its title, its width in pixels and whether it is shown.
struct DataGridColumn {
    /// The width of a column as wide as its title and its contents, the contents up to about 50 characters.
    static constexpr int FitToContents = -1;

    QString fieldName;
    QString caption; ///< empty: the field name
    int width = 64;  ///< in pixels, or FitToContents
    bool visible = true;
};

} // namespace kobri::ui
