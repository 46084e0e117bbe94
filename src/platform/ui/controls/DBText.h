#pragma once

#include <QLabel>
#include <QPointer>

namespace kobri::db
{
class DataSource;
}

namespace kobri::ui
{

/// A label showing one field of the current record of a data source, in the field's display format.
class DBText : public QLabel
{
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }
    void setDataField(const QString& name);
    QString dataField() const { return m_field; }

private:
    void refresh();

    QPointer<db::DataSource> m_source;
    QString m_field;
};

} // namespace kobri::ui
