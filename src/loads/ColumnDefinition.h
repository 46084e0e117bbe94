#pragma once

#include <QString>
#include <initializer_list>
#include <optional>
#include <span>

namespace kobri::grid {
class BandedTableView;
}

namespace kobri::loads {

/// A sum under a column, of the column's own field unless another is named.
struct FooterSum {
    const char* format = nullptr; ///< display format of the sum; none: a plain number
    const char* field = nullptr;
};

/// One column of a consultation's banded grid, as the screen's table of columns writes it.
struct ColumnDefinition {
    int band;
    const char* caption; ///< UTF-8
    const char* name;    ///< after the view's name: "View_Romaneio" + "DATA"
    const char* field;
    int width;
    std::optional<FooterSum> footer = std::nullopt;
    const char* displayFormat = nullptr; ///< none: the field's own
    bool hidden = false;                 ///< neither shown nor offered among the columns to show
};

/// The grid's own width of a column that the screen does not size.
inline constexpr int DefaultColumnWidth = 64;

/// Adds @p bands, then @p columns, to an empty grid; the columns' names start with @p viewName.
void addBandedColumns(grid::BandedTableView& grid, const QString& viewName, std::initializer_list<const char*> bands,
                      std::span<const ColumnDefinition> columns);

} // namespace kobri::loads
