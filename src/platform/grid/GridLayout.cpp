#include "grid/GridLayout.h"

#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace kobri::grid
{

namespace
{

constexpr int FormatVersion = 1;

/// The grid's columns in the order the layout names them, with each column it does not name after the column it
/// follows in the grid's current order; then each band's columns gathered where the band first appears.
std::vector<int> targetOrder(const BandedTableView& view, const std::vector<GridLayout::Column>& columns)
{
    std::vector<int> order;
    for (const GridLayout::Column& column : columns) {
        const int index = view.columnIndex(column.name);
        if (index >= 0 && std::find(order.begin(), order.end(), index) == order.end())
            order.push_back(index);
    }
    const BandedHeaderView& header = *view.header();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int index = header.logicalIndex(visual);
        if (std::find(order.begin(), order.end(), index) != order.end())
            continue;
        const int before = visual > 0 ? header.logicalIndex(visual - 1) : -1;
        const auto after = std::find(order.begin(), order.end(), before);
        order.insert(after == order.end() ? order.begin() : after + 1, index);
    }
    std::vector<int> bands;
    for (int index : order) {
        if (std::find(bands.begin(), bands.end(), view.column(index).band) == bands.end())
            bands.push_back(view.column(index).band);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::find(bands.begin(), bands.end(), view.column(a).band) <
               std::find(bands.begin(), bands.end(), view.column(b).band);
    });
    return order;
}

void moveColumns(BandedTableView& view, const std::vector<int>& order)
{
    // A column moved on its own is held within its band; on the way to the new order columns pass through other
    // bands, so the bands are let go while the columns move and the order reached keeps each band together.
    const bool bands = view.bandsVisible();
    view.setBandsVisible(false);
    BandedHeaderView& header = *view.header();
    for (int visual = 0; visual < int(order.size()); ++visual)
        header.moveSection(header.visualIndex(order[size_t(visual)]), visual);
    view.setBandsVisible(bands);
}

} // namespace

GridLayout GridLayout::of(const BandedTableView& view)
{
    GridLayout layout;
    const BandedHeaderView& header = *view.header();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int index = header.logicalIndex(visual);
        const bool visible = view.isColumnVisible(index);
        layout.columns.push_back({view.column(index).name, visible ? view.columnWidth(index) : 0, visible});
    }
    if (view.sortColumn() >= 0) {
        layout.sortColumn = view.column(view.sortColumn()).name;
        layout.sortDescending = view.sortOrder() == Qt::DescendingOrder;
    }
    return layout;
}

void GridLayout::applyTo(BandedTableView& view) const
{
    moveColumns(view, targetOrder(view, columns));
    for (const Column& column : columns) {
        const int index = view.columnIndex(column.name);
        if (index < 0)
            continue;
        if (column.visible && column.width > 0)
            view.setColumnWidth(index, column.width);
        // After the width: a date column shown is widened again where its dates would not fit.
        if (view.column(index).customizable)
            view.setColumnVisible(index, column.visible);
    }
    view.sortByColumn(view.columnIndex(sortColumn), sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QByteArray GridLayout::toJson() const
{
    QJsonArray list;
    for (const Column& column : columns)
        list.append(QJsonObject{{"nome", column.name}, {"largura", column.width}, {"visivel", column.visible}});
    const QJsonObject sort{{"coluna", sortColumn}, {"decrescente", sortDescending}};
    return QJsonDocument(QJsonObject{{"versao", FormatVersion}, {"colunas", list}, {"ordenacao", sort}}).toJson();
}

std::optional<GridLayout> GridLayout::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    const QJsonValue version = root.value("versao");
    const QJsonValue list = root.value("colunas");
    const QJsonObject sort = root.value("ordenacao").toObject();
    if (!version.isDouble() || version.toDouble() != FormatVersion || !list.isArray() ||
        !sort.value("coluna").isString() || !sort.value("decrescente").isBool())
        return std::nullopt;
    GridLayout layout;
    for (const QJsonValue& entry : list.toArray()) {
        const QJsonObject column = entry.toObject();
        const QJsonValue name = column.value("nome");
        const QJsonValue width = column.value("largura");
        const QJsonValue visible = column.value("visivel");
        if (!name.isString() || !width.isDouble() || !visible.isBool() || width.toDouble() < 0 ||
            width.toDouble() > 100000)
            return std::nullopt;
        layout.columns.push_back({name.toString(), width.toInt(), visible.toBool()});
    }
    layout.sortColumn = sort.value("coluna").toString();
    layout.sortDescending = sort.value("decrescente").toBool();
    return layout;
}

} // namespace kobri::grid
