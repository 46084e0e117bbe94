/*
 * Finds the first line of a server error text that begins with an ORA code, and keeps the code and
 * that line's index. applicationText() later splits the stored text again and reads from that line
 * on.
 */
#include "OracleMessage.h"

#include <QRegularExpression>
#include <QStringList>

namespace kobri::hostdb
{

namespace
{

const QRegularExpression& codePattern()
{
    // Blanks may come before the code, and a colon may follow it. Capture 1 is the whole
    // 'ORA-nnnnn'.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(ORA-(\\d{5}))\\s*:?\\s*"));
    return pattern;
}

QStringList linesOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
}

} // namespace

OracleMessage::OracleMessage(const QString& text) : m_text(text)
{
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto match = codePattern().match(lines[i]);
        if (match.hasMatch()) {
            m_code = match.captured(1);
            m_codeLine = i;
            return;
        }
    }
}

QString OracleMessage::applicationText() const
{
    // Skips 'ORA-', so 'ORA-20001' gives 20001. An empty code gives 0, so a text without a code
    // returns empty.
    const int number = m_code.mid(4).toInt();
    if (number < 20000 || number > 20999)
        return {};
    QStringList lines = linesOf(m_text).mid(m_codeLine);
    lines[0].remove(codePattern());
    QStringList kept;
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1String("ORA-06512")))
            break;
        kept << line;
    }
    return kept.join(QStringLiteral("\r\n")).trimmed();
}

} // namespace kobri::hostdb
