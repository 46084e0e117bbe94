#pragma once

#include "grid/FooterSummary.h"

#include <QString>
#include <Qt>

namespace kobri::grid
{

/// A column of a grid view, bound to a field of the dataset by name.
struct GridColumn {
    QString name;      ///< component name, e.g. "View_RomaneioDATA"
    QString caption;   ///< header text
    QString fieldName; ///< dataset field shown in the cells
    int band = -1;     ///< index of its band; -1 in views without bands
    int width = 64;    ///< pixels
    int minWidth = 20; ///< pixels
    Qt::Alignment headerAlignment = Qt::AlignCenter;
    QString displayFormat; ///< empty: the field's own display format, else plain notation
    bool visible = true;
    bool customizable = true; ///< offered in the header menu's list of columns to show or hide
    bool checkBox = false;    ///< an editable tick box: 1 ticked, 0 not ticked
    FooterItem footer;
};

} // namespace kobri::grid
