/*
 * Parses a sub-command's words once, in the constructor, into named values, bare flags and
 * positional words, which the accessors then read. An undeclared "--" word, or a valued option
 * with no word after it, throws.
 */
#include "CommandLine.h"

CommandLine::CommandLine(const QStringList& args, const QStringList& valued, const QStringList& flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Any word without the leading "--", such as "-x" or "file.csv", is kept as positional.
        if (!arg.startsWith(QLatin1String("--"))) {
            m_positional << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (flags.contains(name)) {
            m_flags << name;
        } else if (valued.contains(name)) {
            if (i + 1 >= args.size())
                throw kobri::Error(QStringLiteral("Opção %1 sem valor").arg(arg));
            // The next word is taken as the value even when it starts with "--". Repeats append,
            // so "--db a --db b" gives values ["a", "b"] and value("db") gives "b".
            m_values[name] << args[++i];
        } else {
            throw kobri::Error(QStringLiteral("Opção desconhecida: %1").arg(arg));
        }
    }
}

QString CommandLine::value(const QString& name, const QString& fallback) const
{
    const QStringList v = m_values.value(name);
    return v.isEmpty() ? fallback : v.constLast();
}

QString CommandLine::required(const QString& name) const
{
    // Only valued options count here, so a declared flag is reported as missing.
    if (!m_values.contains(name))
        throw kobri::Error(QStringLiteral("Falta a opção --%1").arg(name));
    return value(name);
}
