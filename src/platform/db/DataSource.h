#pragma once

#include <QObject>
#include <QPointer>

namespace kobri::db {

class Query;

/**
 * @brief Connects a dataset to the controls bound to it: re-announces its open, close, current-row and
 * row-data changes.
 */
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Query* dataset, QObject* parent = nullptr);

    Query* dataset() const { return m_dataset; }
    void setDataset(Query* dataset);

signals:
    void datasetChanged();
    void opened();
    void closed();
    void currentRowChanged(int row);
    void rowChanged(int row);

private:
    QPointer<Query> m_dataset;
};

} // namespace kobri::db
