/*
 * Splits a text at its line breaks, then fits each paragraph into the box width by greedy word
 * wrapping, asking the measurer for the width of each candidate line.
 */
#include "report/LineBreaker.h"

#include <QRegularExpression>

namespace kobri::report
{

QStringList LineBreaker::lines(const QString& text) const
{
    QStringList out;
    if (text.isEmpty())
        return out;
    // "\r\n" comes first so that a Windows break counts as one break, not two with an empty line
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList paragraphs = text.split(lineBreak);
    // A final break leaves an empty last piece: "a\n" splits into "a" and "", and only "a" is
    // kept, while a lone "\n" gives two empty pieces and keeps one empty line.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    for (const QString& paragraph : paragraphs)
        breakParagraph(paragraph, out);
    return out;
}

void LineBreaker::breakParagraph(const QString& paragraph, QStringList& out) const
{
    qsizetype end = paragraph.size();
    while (end > 0 && paragraph[end - 1] == u' ')
        --end;
    // A paragraph of spaces only gives one empty line.
    if (end == 0 || fits(paragraph.left(end))) { // the usual case: one measure for the whole paragraph
        out << paragraph.left(end);
        return;
    }
    const qsizetype n = paragraph.size();
    qsizetype lineStart = 0;
    qsizetype lineEnd = -1; // end of the last word on the current line; -1 while it has none
    qsizetype pos = 0;
    while (pos < n) {
        while (pos < n && paragraph[pos] == u' ')
            ++pos;
        if (pos == n)
            break;
        const qsizetype wordStart = pos;
        while (pos < n && paragraph[pos] != u' ')
            ++pos;
        // The candidate runs from the line's start through the new word, with the spaces between;
        // the first word of a line is never tested, so it stays even when too wide.
        if (lineEnd >= 0 && !fits(paragraph.mid(lineStart, pos - lineStart))) {
            out << paragraph.mid(lineStart, lineEnd - lineStart);
            lineStart = wordStart;
        }
        lineEnd = pos;
    }
    // Spaces after the last word lie beyond lineEnd and are dropped.
    out << (lineEnd < 0 ? QString() : paragraph.mid(lineStart, lineEnd - lineStart));
}

} // namespace kobri::report
