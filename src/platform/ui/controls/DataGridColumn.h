#pragma once

#include <QString>

namespace kobri::ui
{

/// One column of a data grid: the field it shows, its title, its width in pixels and whether it is shown.
struct DataGridColumn {
    QString fieldName;
    QString caption; ///< empty: the field name
    int width = 64;
    bool visible = true;
};

} // namespace kobri::ui
