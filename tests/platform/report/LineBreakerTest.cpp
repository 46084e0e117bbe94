/*
 * LineBreaker splits a text into lines no wider than a width given by a TextMeasurer, breaking
 * only between words. The parameterized cases use the fake measurer at 5 pt, where each character
 * is 1 mm wide, so the width given reads as a character count. The last test runs real font
 * metrics over a long generated text and checks that every line fits and is full.
 */
#include "report/LineBreaker.h"
#include "FakeMeasurer.h"
#include "report/FontMeasurer.h"

#include <gtest/gtest.h>

using namespace kobri::report;

namespace
{

struct BreakCase {
    const char* name;
    QString text;
    int charsPerLine;
    QStringList expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineBreakerCases : public testing::TestWithParam<BreakCase>
{
};

TEST_P(LineBreakerCases, BreaksBetweenWordsOnly)
{
    const BreakCase& c = GetParam();
    const ReportFont font{QStringLiteral("Arial"), 5}; // one millimetre per character
    const test::FakeMeasurer measurer;
    EXPECT_EQ(LineBreaker(measurer, font, c.charsPerLine).lines(c.text), c.expected);
}

// Lines end at \n or \r\n, and a final break adds no line. Empty text gives no line, while a lone
// break gives one empty line. Spaces at a break or at the end of the text are dropped, but leading
// and inner spaces stay. A word longer than the width gets a line of its own and is never split.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakerCases,
    testing::Values(BreakCase{"fills_greedily", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                    BreakCase{"exact_fit_stays", "aaaa bbbb", 9, {"aaaa bbbb"}},
                    BreakCase{"long_word_alone_and_whole", "a verylongword b", 5, {"a", "verylongword", "b"}},
                    BreakCase{"long_first_word", "verylongword ab", 5, {"verylongword", "ab"}},
                    BreakCase{"empty_lines_kept", "one\n\ntwo", 10, {"one", "", "two"}},
                    BreakCase{"crlf_and_final_break", "one\r\n\r\ntwo\r\n", 10, {"one", "", "two"}},
                    BreakCase{"only_a_break", "\n", 10, {""}}, BreakCase{"empty_text_has_no_line", "", 10, {}},
                    BreakCase{"spaces_at_break_dropped", "aaa    bbb", 5, {"aaa", "bbb"}},
                    BreakCase{"spaces_inside_line_kept", "a  b", 10, {"a  b"}},
                    BreakCase{"trailing_spaces_dropped", "  ab   ", 4, {"  ab"}},
                    BreakCase{"trailing_spaces_dropped_when_broken", "aaa bbb   ", 5, {"aaa", "bbb"}},
                    BreakCase{"blank_paragraph_is_empty_line", "x\n   \ny", 10, {"x", "", "y"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// With the real font metrics: each line fits (unless it is a single word), and the next line's first word
// would not have fitted on it, so no line ends early; the words all come back in order.
TEST(LineBreaker, RealFontLinesAreFullAndFit)
{
    const FontMeasurer measurer(1200);
    const ReportFont font{QStringLiteral("Arial"), 8};
    const double width = 85.461;
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("lançamento%1 %2 ").arg(i).arg(QString(i % 7 + 1, u'x'));
    text += QStringLiteral("Contabilização_sem_conta_de_contrapartida_definida_para_o_histórico_padrão");

    const QStringList lines = LineBreaker(measurer, font, width).lines(text);
    ASSERT_GT(lines.size(), 10);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(u' '))
            EXPECT_LE(measurer.width(lines[i], font), width) << lines[i].toStdString();
        if (i + 1 < lines.size()) {
            // The current line, one space and the next line's first word must overflow the width,
            // which shows the line did not end early.
            const QString withNext = lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0);
            EXPECT_GT(measurer.width(withNext, font), width) << withNext.toStdString();
        }
    }
    // Joining the lines with single spaces must give back the simplified text, so no word was
    // lost, split or reordered.
    EXPECT_EQ(lines.join(u' '), text.simplified());
    EXPECT_GT(measurer.width(lines.last(), font), width) << "the long word stays whole";
}

} // namespace
