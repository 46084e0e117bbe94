#pragma once

#include <QByteArray>
#include <QString>

namespace kobri::textprint
{

/// "Ação nº 5" → "Acao no 5": accents dropped, compatibility forms expanded, anything else not ASCII
/// becomes '?'. Control characters become blanks so that text can never drive the printer.
QByteArray transliterateToAscii(const QString& text);

/// The text as ISO 8859-1 bytes: letters outside it become '?', control characters blanks.
QByteArray encodeLatin1(const QString& text);

} // namespace kobri::textprint
