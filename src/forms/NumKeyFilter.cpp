/*
 * Decides how one typed key, or one text arriving whole, changes a numeric edit so its text stays
 * a number within the decimals limit. filter() runs validate(), then lets '-' or the decimal
 * separator rewrite text and caret, then applies limitDecimals(). It returns the key still to type
 * (null when cancelled) with the state to type it into.
 */
#include "forms/NumKeyFilter.h"

#include <algorithm>

namespace kobri::forms
{

namespace
{
void cancel(NumKeyFilter::Result& r, bool beep)
{
    r.key = QChar();
    r.beep = beep;
}

void moveCaret(EditState& s, int position)
{
    s.selStart = position;
    s.selLength = 0;
}
} // namespace

NumKeyFilter::Result NumKeyFilter::filter(QChar key, const EditState& state) const
{
    Result r{key, false, state};
    if (!validate(r))
        return r;
    if (r.key == u'-')
        toggleSign(r);
    else if (r.key == m_numbers.decimalSeparator())
        placeSeparator(r);
    if (!r.key.isNull())
        limitDecimals(r);
    return r;
}

bool NumKeyFilter::validate(Result& r) const
{
    const QChar separator = m_numbers.decimalSeparator();
    if (r.key == u',' || r.key == u'.')
        r.key = separator;
    const QChar k = r.key;
    const bool allowed = (k >= u'0' && k <= u'9') || k == separator || k == u'-' || k == Backspace || k == Copy ||
                         k == Paste || k == Cut;
    const EditState& s = r.state;
    // While the text is negative and the caret sits at 0 with no selection, any key but '-' would
    // land in front of the minus, so it is refused.
    const bool beforeMinus = m_numbers.parse(s.text) < 0 && s.selStart == 0 && s.selLength == 0;
    if (!allowed || (beforeMinus && k != u'-') || (k == separator && m_decimals == 0)) {
        cancel(r, true);
        return false;
    }
    return true;
}

std::optional<QString> NumKeyFilter::insertion(const QString& arriving, const EditState& state) const
{
    const QChar separator = m_numbers.decimalSeparator();
    QString text = state.text;
    // Thousands separators are stripped from the arriving part before '.' and ',' both become the
    // decimal separator. With ',' as decimal and '.' as group, "1.234,56" pasted after "12" gives
    // "121234,56".
    text.replace(state.selStart, state.selLength, m_numbers.withoutThousands(arriving, m_decimals));
    text.replace(u'.', separator).replace(u',', separator);
    qsizetype digitsAfterSeparator = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == separator && digitsAfterSeparator < 0 && m_decimals > 0)
            digitsAfterSeparator = 0;
        else if (c.isDigit() && c.unicode() < 128)
            digitsAfterSeparator += digitsAfterSeparator >= 0 ? 1 : 0;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
    }
    if (digitsAfterSeparator > m_decimals)
        return std::nullopt;
    return text;
}

void NumKeyFilter::toggleSign(Result& r) const
{
    EditState& s = r.state;
    if (s.wholeSelected())
        return;
    const double value = m_numbers.parse(s.text);
    const int caret = s.selStart;
    const int before = s.text.size();
    if (value > 0)
        s.text.prepend(u'-');
    else if (value < 0)
        s.text.remove(0, 1);
    // The caret shifts by the change in length: text "12,5" with the caret at 2 becomes "-12,5"
    // with the caret at 3.
    moveCaret(s, std::max(0, caret + int(s.text.size()) - before));
    cancel(r, false);
}

void NumKeyFilter::placeSeparator(Result& r) const
{
    EditState& s = r.state;
    if (s.wholeSelected())
        return;
    const int existing = s.text.indexOf(m_numbers.decimalSeparator());
    if (existing >= 0) {
        moveCaret(s, existing + 1);
        cancel(r, false);
    } else if (s.text.size() - s.selStart > m_decimals) {
        s.text.truncate(s.selStart + m_decimals);
        moveCaret(s, s.selStart);
    }
}

void NumKeyFilter::limitDecimals(Result& r) const
{
    // Only keys that can type something count against the decimal places.
    if (r.key == Backspace || r.key == Copy || r.key == Cut)
        return;
    EditState& s = r.state;
    const int separator = s.text.indexOf(m_numbers.decimalSeparator());
    if (separator < 0 || s.selStart <= separator || s.selLength != 0)
        return;
    if (s.text.size() - separator - 1 < m_decimals)
        return;
    // When the decimals are full and the caret is inside them, the last digit is dropped so the
    // key overwrites. With decimals 2, "1,23" with caret 3 becomes "1,2" plus the key. At the end
    // there is no room, so the key beeps.
    if (s.selStart < s.text.size())
        s.text.chop(1);
    else
        cancel(r, true);
}

} // namespace kobri::forms
