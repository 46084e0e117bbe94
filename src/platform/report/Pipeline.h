#pragma once

#include <QString>

namespace kobri::report
{

/**
 * @brief The records a report prints, read by position: the report walks them in order without moving
 * any cursor of the underlying dataset.
 */
class Pipeline
{
public:
    virtual ~Pipeline() = default;
    /// Called once before the layout reads the records (a closed dataset opens here).
    virtual void open() {}
    virtual int recordCount() const = 0;
    /// Index of a field by name, without regard to letter case; -1 when there is none.
    virtual int fieldIndex(const QString& name) const = 0;
    /// The field's value as the report prints it.
    virtual QString text(int record, int field) const = 0;
};

} // namespace kobri::report
