/*
 * Parses a sub-command's arguments against its declared options and builds its help text. The
 * constructor walks the arguments once and sorts each one into positional words, bare flags or
 * value lists keyed by option name. value(), required() and code() then read those lists. code()
 * reads through parseCode and turns a refused value into kobri::Error, with codeRule() as the
 * hint.
 */
#include "CommandLine.h"

#include <algorithm>

namespace {

// Linear search by exact name. It returns a pointer into syntax.options, valid while that syntax
// lives, or nullptr when the name is not declared.
const CommandOption* findOption(const CommandSyntax& syntax, const QString& name)
{
    const auto found = std::find_if(syntax.options.begin(), syntax.options.end(),
                                    [&name](const CommandOption& option) { return option.name == name; });
    return found == syntax.options.end() ? nullptr : &*found;
}

} // namespace

qint64 parseCode(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype zeros = 0;
    // Stops one character short of the end, so an all-zero code keeps its last digit: "000" leaves
    // "0" and parses as 0, while "0042" leaves "42".
    while (zeros + 1 < trimmed.size() && trimmed[zeros] == u'0')
        ++zeros;
    const QString digits = trimmed.mid(zeros); // leading zeros, however many, change no value
    // More than ten significant digits always exceeds maxCode. Refusing them here also keeps the
    // loop below far from qint64 overflow, since ten nines is 9999999999.
    if (digits.isEmpty() || digits.size() > 10)
        return -1;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Any non-digit, including a sign, a dot or an inner blank, refuses the whole text.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= maxCode ? value : -1;
}

QString codeRule()
{
    return QStringLiteral("use um número inteiro de 0 a %1").arg(maxCode);
}

CommandOption commonOptions::database()
{
    return {QStringLiteral("db"), QStringLiteral("ARQUIVO|URI"),
            QStringLiteral("banco embutido (arquivo) ou servidor: postgresql://USUARIO@SERVIDOR:PORTA/BANCO")};
}

CommandOption commonOptions::user()
{
    return {QStringLiteral("usuario"), QStringLiteral("NOME"),
            QStringLiteral("usuário da sessão, se a URI não o der (padrão: kobri)")};
}

QString CommandSyntax::help() const
{
    std::vector<CommandOption> all = options;
    // Added to the listing only: the parser looks options up in syntax.options alone.
    all.push_back({QStringLiteral("help"), {}, QStringLiteral("mostra esta ajuda")});
    QStringList left;
    qsizetype width = 0;
    for (const CommandOption& option : all) {
        left << QStringLiteral("  --") + option.name +
                    (option.valueName.isEmpty() ? QString() : u' ' + option.valueName);
        // The width of the longest left column, so that leftJustified(width + 2) starts every help
        // text two spaces past it.
        width = std::max(width, left.constLast().size());
    }
    QString text = QStringLiteral("uso: kobri %1 %2\n%3\n").arg(name, arguments, purpose);
    for (size_t i = 0; i < all.size(); ++i)
        text += left[qsizetype(i)].leftJustified(width + 2) + all[i].help + u'\n';
    return text;
}

CommandLine::CommandLine(const QStringList& args, const CommandSyntax& syntax)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Every word not starting with "--", a single-dash word included, is positional.
        if (!arg.startsWith(QLatin1String("--"))) {
            m_positional << arg;
            continue;
        }
        const CommandOption* option = findOption(syntax, arg.mid(2));
        if (!option)
            throw kobri::Error(QStringLiteral("Opção desconhecida: %1").arg(arg));
        if (option->valueName.isEmpty()) {
            m_flags << option->name;
        } else {
            // The value is always the next argument, even when it starts with "--". A value option
            // given as the last argument is refused.
            if (i + 1 >= args.size())
                throw kobri::Error(QStringLiteral("Opção %1 sem valor").arg(arg));
            // Appends, so a repeated option keeps all its values in order; value() returns the
            // last one.
            m_values[option->name] << args[++i];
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
    // A flag is never stored in m_values, so a flag's name counts as absent here.
    if (!m_values.contains(name))
        throw kobri::Error(QStringLiteral("Falta a opção --%1").arg(name));
    return value(name);
}

qint64 CommandLine::code(const QString& name, qint64 fallback) const
{
    // An absent option gives the fallback without parsing. A present value that is no code throws,
    // quoting the text as typed.
    if (!has(name))
        return fallback;
    const qint64 number = parseCode(value(name));
    if (number < 0)
        throw kobri::Error(QStringLiteral("Valor inválido para --%1: %2 (%3)").arg(name, value(name), codeRule()));
    return number;
}
