// The numeric edit's key filter fed a stream of keys (the first byte chooses the decimals; byte 1 moves the caret
// home, byte 2 selects all), each accepted key typed at the caret: caret and selection stay inside the text, and
// the text always reads as a number.
#include "FuzzInput.h"
#include "forms/NumKeyFilter.h"

#include <cstdlib>

using kobri::forms::EditState;
using kobri::forms::NumKeyFilter;

namespace {
void type(EditState& s, QChar key)
{
    s.text.replace(s.selStart, s.selLength, key);
    s.selStart += 1;
    s.selLength = 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const kobri::forms::NumberText numbers{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    const NumKeyFilter filter(numbers, data[0] % 7);
    EditState state;
    for (QChar key : fuzzText(data + 1, size - 1)) {
        if (key == QChar(1)) {
            state.selStart = state.selLength = 0;
            continue;
        }
        if (key == QChar(2)) {
            state.selStart = 0;
            state.selLength = int(state.text.size());
            continue;
        }
        const NumKeyFilter::Result r = filter.filter(key, state);
        state = r.state;
        if (state.selStart < 0 || state.selLength < 0 || state.selStart + state.selLength > state.text.size())
            std::abort();
        if (!r.key.isNull() && r.key != NumKeyFilter::Backspace && r.key != NumKeyFilter::Copy &&
            r.key != NumKeyFilter::Paste && r.key != NumKeyFilter::Cut)
            type(state, r.key);
        numbers.parse(state.text);
    }
    return 0;
}
