#pragma once

#include "report/Pipeline.h"

#include <QStringList>
#include <vector>

namespace kobri::report
{

/// @brief A pipeline over texts held in memory: named columns and rows of texts.
class TablePipeline : public Pipeline
{
public:
    explicit TablePipeline(QStringList columns) : m_columns(std::move(columns)) {}

    /// Appends a record; missing trailing values read as empty text.
    void addRow(QStringList values) { m_rows.push_back(std::move(values)); }

    int recordCount() const override { return int(m_rows.size()); }
    int fieldIndex(const QString& name) const override;
    QString text(int record, int field) const override { return m_rows[size_t(record)].value(field); }

private:
    QStringList m_columns;
    std::vector<QStringList> m_rows;
};

} // namespace kobri::report
