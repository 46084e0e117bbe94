#pragma once

#include <QString>

namespace kobri::hostdb
{

/**
 * @brief Reads a server error text worded as Oracle words it: the first line that starts with "ORA-nnnnn"
 * gives the error code; application errors (ORA-20000 to ORA-20999) carry their own readable text.
 */
class OracleMessage
{
public:
    explicit OracleMessage(const QString& text);

    /// "ORA-nnnnn", or empty when no line of the text starts with an error code.
    const QString& code() const { return m_code; }
    /// For an application error, the text after its code without the trailing call-stack lines
    /// (ORA-06512); otherwise empty.
    QString applicationText() const;

private:
    QString m_text;
    QString m_code;
    qsizetype m_codeLine = -1;
};

} // namespace kobri::hostdb
