#pragma once

#include "forms/NumberText.h"

#include <QString>
#include <optional>

namespace kobri::forms
{

/// Text, caret and selection of a one-line edit; the caret is the start of the selection when there is one.
struct EditState {
    QString text;
    int selStart = 0;
    int selLength = 0;

    bool wholeSelected() const { return selStart == 0 && selLength == text.size(); }
};

/**
 * @brief The key filter of the numeric edit: decides for one typed character whether it is typed, replaced
 * or refused, and how the text and caret change first, so the text stays a valid number.
 *
 * Characters are those of the key-press stream: printable characters, Backspace (8) and the clipboard
 * controls copy (3), paste (22) and cut (24).
 */
class NumKeyFilter
{
public:
    static constexpr QChar Backspace = QChar(8);
    static constexpr QChar Copy = QChar(3);
    static constexpr QChar Paste = QChar(22);
    static constexpr QChar Cut = QChar(24);

    struct Result {
        QChar key;         ///< the character to type at the caret; null when the key is cancelled
        bool beep = false; ///< the key was refused
        EditState state;   ///< text and caret before the key is typed
    };

    NumKeyFilter(const NumberText& numbers, int decimals) : m_numbers(numbers), m_decimals(decimals) {}

    Result filter(QChar key, const EditState& state) const;

    /**
     * Text that arrives whole (pasted, dropped, committed by an input method) in place of the selection: the text
     * of the field afterwards when it could have been typed (digits, "," or "." as the one decimal separator within
     * the decimals limit, a minus only in front), or in the display form the edit paints ("1.234,56"); null when
     * it could not, and then nothing of it is taken.
     */
    std::optional<QString> insertion(const QString& arriving, const EditState& state) const;

private:
    bool validate(Result& r) const;
    void toggleSign(Result& r) const;
    void placeSeparator(Result& r) const;
    void limitDecimals(Result& r) const;

    const NumberText& m_numbers;
    int m_decimals;
};

} // namespace kobri::forms
