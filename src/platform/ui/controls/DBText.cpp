/*
 * Shows one field of a data source's current record as label text. It redraws on each source
 * signal that can change that value: open, close, dataset swap, current-row move and row edit. The
 * source and the field name can be set in either order, since each setter refreshes.
 */
#include "ui/controls/DBText.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "format/DisplayFormat.h"
#include "ui/Application.h"

namespace kobri::ui
{

DBText::DBText(QWidget* parent) : QLabel(parent) {}

void DBText::setDataSource(db::DataSource* source)
{
    // Drops every connection from the old source to this label, so a replaced source no longer
    // refreshes it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        const auto update = [this] { refresh(); };
        bind(source, &db::DataSource::opened, this, update);
        bind(source, &db::DataSource::closed, this, update);
        bind(source, &db::DataSource::datasetChanged, this, update);
        bind(source, &db::DataSource::currentRowChanged, this, update);
        bind(source, &db::DataSource::rowChanged, this, update);
    }
    refresh();
}

void DBText::setDataField(const QString& name)
{
    m_field = name;
    refresh();
}

void DBText::refresh()
{
    const db::Query* q = m_source ? m_source->dataset() : nullptr;
    // No source, a closed dataset, no current record (recNo below 0) or a field name the dataset
    // lacks all clear the label.
    const int field = q && q->isActive() && q->recNo() >= 0 ? q->fieldIndex(m_field) : -1;
    if (field < 0) {
        clear();
        return;
    }
    const db::Field value = q->fieldAt(q->recNo(), field);
    // An empty display format falls back to the field's own string form.
    const QString format = q->displayFormat(m_field);
    setText(format.isEmpty() ? value.asString()
                             : format::DisplayFormat(format).formatValue(value.value(), value.type()));
}

} // namespace kobri::ui
