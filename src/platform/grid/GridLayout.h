#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kobri::grid
{

class BandedTableView;

/**
 * @brief How a user left a grid: every column in the order the header shows it (hidden ones too), its width and
 * whether it shows, and the sort. Bands go with their columns, so the bands' order is that of their columns; the
 * header's heights follow from the captions wrapped in the widths. The filter is not part of a layout.
 *
 * Columns are known by their component names: a name the grid no longer has is skipped, and a column the layout
 * does not name keeps its place beside the column it follows in the grid's own order.
 */
struct GridLayout {
    struct Column {
        QString name;
        int width = 0; ///< pixels; 0 for a hidden column, which shows again at its own width
        bool visible = true;
        bool operator==(const Column&) const = default;
    };

    std::vector<Column> columns;
    QString sortColumn; ///< empty: the dataset's order
    bool sortDescending = false;

    /// The layout a grid shows now.
    static GridLayout of(const BandedTableView& view);
    /// Gives the grid this layout: column order (each band kept together), widths, the columns shown (only those
    /// the header menu offers), the sort.
    void applyTo(BandedTableView& view) const;

    /// The layout as JSON, with its format version.
    QByteArray toJson() const;
    /// The layout a JSON text holds; none when the text is damaged or of another format version.
    static std::optional<GridLayout> fromJson(const QByteArray& json);

    bool operator==(const GridLayout&) const = default;
};

} // namespace kobri::grid
