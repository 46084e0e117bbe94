/*
 * Turns text into single bytes for the dot-matrix stream, either reduced to ASCII or kept as ISO
 * 8859-1, and in both ways replaces control characters with blanks so that text cannot send
 * printer commands.
 */
#include "textprint/Transliteration.h"

namespace kobri::textprint
{

namespace
{

bool isControl(char16_t c)
{
    // The C0 controls below 0x20, plus DEL and the C1 range 0x7F to 0x9F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

/// Letters that have no decomposition but an obvious ASCII look-alike.
char lookAlike(char16_t c)
{
    switch (c) {
    case u'°':
        return 'o';
    case u'–':
    case u'—':
        return '-';
    case u'‘':
    case u'’':
        return '\'';
    case u'“':
    case u'”':
        return '"';
    default:
        return '?';
    }
}

} // namespace

QByteArray transliterateToAscii(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Compatibility decomposition splits 'ã' into 'a' plus a combining tilde, which the
    // non-spacing test drops; a character outside the basic plane yields one '?' from its high
    // surrogate while the low one is skipped.
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        const char16_t u = c.unicode();
        if (isControl(u))
            out += ' ';
        else if (u < 0x80)
            out += char(u);
        else if (c.category() != QChar::Mark_NonSpacing && !c.isLowSurrogate())
            out += lookAlike(u);
    }
    return out;
}

QByteArray encodeLatin1(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isControl(u))
            out += ' ';
        else if (c.isLowSurrogate())
            continue;
        else
            out += u <= 0xFF ? char(u) : '?';
    }
    return out;
}

} // namespace kobri::textprint
