#pragma once

#include "core/Error.h"

#include <QMap>
#include <QStringList>
#include <vector>

/// One option of a sub-command, as the parser reads it and as the help lists it.
struct CommandOption {
    QString name;      ///< without the leading "--"
    QString valueName; ///< what its value is, e.g. "DD/MM/AAAA"; empty for a flag without value
    QString help;      ///< one line for the user
};

/// A sub-command of `kobri`: its usage line, what it does and its options.
struct CommandSyntax {
    QString name;
    QString arguments; ///< the usage line after "kobri NAME", mandatory options first, optional ones in brackets
    QString purpose;
    std::vector<CommandOption> options;

    /// The usage line, the purpose and one line per option (--help included).
    QString help() const;
};

/// Options that several sub-commands share.
namespace commonOptions {
/// --db ARQUIVO|URI: the embedded database file or the server's database (DatabaseAddress).
CommandOption database();
/// --usuario NOME: the session user.
CommandOption user();
} // namespace commonOptions

/// The largest code (company, carrier, vehicle, load or bill number) the command line takes.
constexpr qint64 maxCode = 2147483647;

/// A code as typed: a whole number from 0 to maxCode in decimal digits, blanks around it and leading zeros ignored.
/// @returns the number, or -1 for anything else (signs, fractions, exponents, nan, inf, out of range).
qint64 parseCode(const QString& text);

/// What a code must look like, to follow the message that refuses one.
QString codeRule();

/**
 * @brief The options of one sub-command: "--name value" pairs (repeatable ones collected in order), bare flags
 * and positional words. Anything not declared is refused with a clear message.
 */
class CommandLine {
public:
    /// @throws kobri::Error for an option the syntax does not declare, or one without its value.
    CommandLine(const QStringList& args, const CommandSyntax& syntax);

    bool has(const QString& name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const;
    QStringList values(const QString& name) const { return m_values.value(name); }
    /// The value of a mandatory option. @throws kobri::Error when absent.
    QString required(const QString& name) const;
    /// The value of a code option (parseCode), @p fallback when absent. @throws kobri::Error when it is no code.
    qint64 code(const QString& name, qint64 fallback = 0) const;
    const QStringList& positional() const { return m_positional; }

private:
    QMap<QString, QStringList> m_values;
    QStringList m_flags;
    QStringList m_positional;
};
