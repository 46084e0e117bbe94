#pragma once

#include "core/Error.h"

#include <QMap>
#include <QStringList>

/**
 * @brief The options of one sub-command: "--name value" pairs (repeatable ones collected in order), bare flags
 * and positional words. Anything not declared is refused with a clear message.
 */
class CommandLine {
public:
    /// @param valued options that take a value; @param flags options without one. @throws kobri::Error
    CommandLine(const QStringList& args, const QStringList& valued, const QStringList& flags = {});

    bool has(const QString& name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const;
    QStringList values(const QString& name) const { return m_values.value(name); }
    /// The value of a mandatory option. @throws kobri::Error when absent.
    QString required(const QString& name) const;
    const QStringList& positional() const { return m_positional; }

private:
    QMap<QString, QStringList> m_values;
    QStringList m_flags;
    QStringList m_positional;
};
