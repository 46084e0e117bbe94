/*
 * Relays a dataset's signals, so bound controls listen to one object while the dataset behind it
 * is swapped.
 */
#include "db/DataSource.h"

#include "db/Query.h"

namespace kobri::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Query* dataset, QObject* parent) : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Query* dataset)
{
    // Cuts every link from the old dataset first, or its signals would still arrive after the
    // swap.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Query::opened, this, &DataSource::opened);
        connect(dataset, &Query::closed, this, &DataSource::closed);
        connect(dataset, &Query::currentRowChanged, this, &DataSource::currentRowChanged);
        connect(dataset, &Query::rowChanged, this, &DataSource::rowChanged);
    }
    emit datasetChanged();
}

} // namespace kobri::db
