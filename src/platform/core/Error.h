#pragma once

#include <QString>
#include <stdexcept>

namespace kobri {

/**
 * @brief Base of every error the system raises; carries the user-visible message as Unicode text.
 *
 * Each layer derives its own type (db::DbError, ...). A plain kobri::Error is the "general error"
 * of the screens, e.g. "Extensão de arquivo não suportada!".
 */
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// The message of any exception as Unicode text.
inline QString messageOf(const std::exception& e)
{
    if (auto* k = dynamic_cast<const Error*>(&e))
        return k->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace kobri
