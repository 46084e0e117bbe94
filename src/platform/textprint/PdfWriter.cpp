#include "textprint/PdfWriter.h"

#include "textprint/PageRenderer.h"
#include "textprint/Transliteration.h"

#include <QSizeF>
#include <vector>

namespace kobri::textprint
{

namespace
{

constexpr double kPointsPerUnit = PageRenderer::kPointsPerUnit;
// Courier's metrics, as shares of the font size: every glyph has the same advance.
constexpr double kCourierAdvance = 0.6;
constexpr double kCourierUnderlinePosition = -0.1;
constexpr double kCourierUnderlineThickness = 0.05;

// Fixed object numbers; page n (from 0) is object kFirstPage + 2n and its content stream the next one.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;
constexpr int kFont = 4;
constexpr int kFirstPage = 5;

QByteArray courierFace(const FontStyle& style)
{
    if (style.bold && style.italic)
        return "Courier-BoldOblique";
    if (style.bold)
        return "Courier-Bold";
    if (style.italic)
        return "Courier-Oblique";
    return "Courier";
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 2);
}

/// A literal string of ISO 8859-1 bytes, which the font's WinAnsiEncoding shows as the same letters.
QByteArray literal(const QString& text)
{
    QByteArray out = "(";
    for (const char byte : encodeLatin1(text)) {
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        out += byte;
    }
    return out + ')';
}

/// A text string for the document's information: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray textString(const QString& text)
{
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex() + '>';
}

/// A PDF file being written: its objects in any order, then the cross-reference table that finds them.
class PdfFile
{
public:
    explicit PdfFile(int objectCount) : m_offsets(size_t(objectCount) + 1, -1)
    {
        m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; // the second line marks the file as binary
    }

    void add(int object, const QByteArray& body)
    {
        m_offsets[size_t(object)] = m_out.size();
        m_out += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
    }

    void addStream(int object, const QByteArray& data)
    {
        add(object, "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream");
    }

    QByteArray finish()
    {
        const qsizetype xref = m_out.size();
        m_out += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t object = 1; object < m_offsets.size(); ++object)
            m_out += QByteArray::number(m_offsets[object]).rightJustified(10, '0') + " 00000 n \n";
        m_out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root " +
                 QByteArray::number(kCatalog) + " 0 R /Info " + QByteArray::number(kInfo) + " 0 R >>\nstartxref\n" +
                 QByteArray::number(xref) + "\n%%EOF\n";
        return std::move(m_out);
    }

private:
    QByteArray m_out;
    std::vector<qsizetype> m_offsets; ///< by object number; 0 is the free list's head
};

/// The drawing operators of one page, in points from the page's bottom left corner.
class PageContent
{
public:
    PageContent(const TextDocument& document, const PageRenderer& renderer)
        : m_renderer(renderer), m_pageHeight(renderer.pageSize().height()),
          m_fontSize(renderer.fontSize(kCourierAdvance) * kPointsPerUnit),
          m_underline(document.settings.defaultStyle.underline)
    {
    }

    QByteArray of(const TextPage& page)
    {
        QByteArray out;
        out.reserve(qsizetype(page.items.size()) * 48 + 32);
        out += "BT /F1 " + number(m_fontSize) + " Tf\n";
        int pitch = 0;
        for (const TextItem& item : page.items) {
            if (item.pitch != pitch) {
                pitch = item.pitch;
                out += pitchOperators(pitch);
            }
            out += "1 0 0 1 " + number(x(item)) + ' ' + number(baselineY(item)) + " Tm " + literal(item.text) + " Tj\n";
        }
        out += "ET\n";
        if (m_underline) {
            for (const TextItem& item : page.items)
                out += underlineOf(item);
        }
        return out;
    }

private:
    /// Character spacing and horizontal scale that put each character one pitch after the previous one.
    QByteArray pitchOperators(int pitch) const
    {
        const double pitchWidth = 72.0 / pitch;
        const double advance = m_fontSize * kCourierAdvance;
        if (advance > pitchWidth)
            return "0 Tc " + number(100 * pitchWidth / advance) + " Tz\n";
        return number(pitchWidth - advance) + " Tc 100 Tz\n";
    }

    QByteArray underlineOf(const TextItem& item) const
    {
        const double thickness = m_fontSize * kCourierUnderlineThickness;
        const double top = baselineY(item) + m_fontSize * kCourierUnderlinePosition + thickness / 2;
        return number(x(item)) + ' ' + number(top - thickness) + ' ' +
               number(m_renderer.itemRect(item).width() * kPointsPerUnit) + ' ' + number(thickness) + " re f\n";
    }

    double x(const TextItem& item) const { return m_renderer.itemRect(item).left() * kPointsPerUnit; }
    double baselineY(const TextItem& item) const { return (m_pageHeight - m_renderer.baseline(item)) * kPointsPerUnit; }

    const PageRenderer& m_renderer;
    double m_pageHeight; ///< in units
    double m_fontSize;   ///< in points
    bool m_underline;
};

QByteArray pageTree(int pageCount, const QSizeF& size)
{
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i)
        kids += QByteArray::number(kFirstPage + 2 * i) + " 0 R ";
    return "<< /Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [" + kids + "] /MediaBox [0 0 " +
           number(size.width()) + ' ' + number(size.height()) + "] /Resources << /Font << /F1 " +
           QByteArray::number(kFont) + " 0 R >> >> >>";
}

} // namespace

QByteArray PdfWriter::write(const TextDocument& document, const ProgressFn& progress)
{
    const PageRenderer renderer(document);
    const int total = int(document.pages.size());
    PdfFile file(kFirstPage + 2 * total - 1);
    file.add(kCatalog, "<< /Type /Catalog /Pages " + QByteArray::number(kPageTree) + " 0 R >>");
    file.add(kInfo, "<< /Title " + textString(document.settings.title) + " /Creator (Kobri) >>");
    file.add(kFont, "<< /Type /Font /Subtype /Type1 /BaseFont /" + courierFace(document.settings.defaultStyle) +
                        " /Encoding /WinAnsiEncoding >>");
    PageContent content(document, renderer);
    for (int i = 0; i < total; ++i) {
        const int page = kFirstPage + 2 * i;
        file.add(page, "<< /Type /Page /Parent " + QByteArray::number(kPageTree) + " 0 R /Contents " +
                           QByteArray::number(page + 1) + " 0 R >>");
        file.addStream(page + 1, content.of(document.pages[size_t(i)]));
        if (progress)
            progress(i + 1, total);
    }
    file.add(kPageTree, pageTree(total, renderer.pageSize() * kPointsPerUnit));
    return file.finish();
}

} // namespace kobri::textprint
