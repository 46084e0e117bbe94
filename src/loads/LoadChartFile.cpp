/*
 * Renders the load charts to PNG or PDF bytes and saves them through saveFile. write and writePage
 * build a Sheet from the series, an optional heading and the chart kinds, and writeSheet picks the
 * format by the file's extension. Both formats paint the same layout through paintSheet onto an
 * area of the picture's size: PNG into an image of that size, and PDF scaled down to fit the A4
 * paint rectangle. Each chart is laid out in its own QGraphicsScene before it is rendered.
 */
#include "loads/LoadChartFile.h"

#include "core/FileSave.h"
#include "loads/LoadChartSeries.h"

#include <QBuffer>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>
#include <vector>

namespace kobri::loads {

namespace {

enum class FileKind { Png, Pdf };

// Pixel sizes of the drawing area, for one chart alone or for the full page of charts.
constexpr QSize ChartPicture(1200, 700);
constexpr QSize PagePicture(1600, 1100);
// The PDF writer uses this resolution, and paintRectPixels is asked with the same value, so the
// scale computed in pdfOf compares sizes in the same units.
constexpr int PdfResolution = 96;
// The height taken from the top of the area when the heading is not empty.
constexpr qreal HeadingHeight = 40;

std::optional<FileKind> fileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return FileKind::Png;
    if (suffix == QLatin1String("pdf"))
        return FileKind::Pdf;
    return std::nullopt;
}

/// What one file shows: a heading (may be empty) and charts, or the message for no loads.
struct Sheet {
    // Held by reference, so a Sheet must not outlive the series it was built from.
    const LoadChartSeries& series;
    QString heading;
    std::vector<LoadCharts::Kind> charts;
};

void paintChart(QPainter& painter, std::unique_ptr<QChart> chart, const QRectF& area)
{
    QGraphicsScene scene;
    QChart* item = chart.release(); // the scene owns it from here
    scene.addItem(item);
    item->setGeometry(QRectF(QPointF(0, 0), area.size()));
    // The second pass places the labels that the first one fitted to the size.
    for (int pass = 0; pass < 2; ++pass) {
        if (QGraphicsLayout* layout = item->layout())
            layout->activate();
    }
    // The scene rectangle at the origin is mapped into area, so the chart is drawn at its own
    // place on the sheet.
    scene.render(&painter, area, QRectF(QPointF(0, 0), area.size()));
}

void paintText(QPainter& painter, const QRectF& area, const QString& text, int pointSize, bool bold)
{
    QFont font = painter.font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

/// The places of the charts: one fills the area; more put the first across the top, the others side by side below.
std::vector<QRectF> chartPlaces(const QRectF& area, size_t count)
{
    // Zero or one chart gets the whole area. With 3 charts in 1200×600, the first gets 1200×300 on
    // top and the other two get 600×300 each below it.
    if (count <= 1)
        return {area};
    const qreal half = area.height() / 2;
    std::vector<QRectF> places{QRectF(area.left(), area.top(), area.width(), half)};
    const qreal width = area.width() / qreal(count - 1);
    for (size_t i = 1; i < count; ++i)
        places.emplace_back(area.left() + width * qreal(i - 1), area.top() + half, width, half);
    return places;
}

void paintSheet(QPainter& painter, const Sheet& sheet, QRectF area)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!sheet.heading.isEmpty()) {
        paintText(painter, QRectF(area.topLeft(), QSizeF(area.width(), HeadingHeight)), sheet.heading, 14, true);
        area.setTop(area.top() + HeadingHeight);
    }
    // With no loads, the message takes the place of the charts, under the heading if there is one.
    if (sheet.series.isEmpty()) {
        paintText(painter, area, QStringLiteral("Nenhum romaneio para exibir."), 12, false);
        return;
    }
    const std::vector<QRectF> places = chartPlaces(area, sheet.charts.size());
    for (size_t i = 0; i < sheet.charts.size(); ++i)
        paintChart(painter, LoadCharts::make(sheet.charts[i], sheet.series), places[i]);
}

QByteArray pngOf(const Sheet& sheet, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // The background is filled white, because a new QImage's pixels are not initialized.
    image.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the image is saved.
        QPainter painter(&image);
        paintSheet(painter, sheet, QRectF(image.rect()));
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        throw Error(QStringLiteral("Não foi possível gerar a imagem do gráfico."));
    return png.data();
}

/// The sheet drawn as on a picture of @p size, scaled down to the page, so that its labels fit as they do there.
QByteArray pdfOf(const Sheet& sheet, QSize size)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        // Without a heading, which is the single-chart case, the title is the first chart's title;
        // front() needs at least one chart, and both callers pass one.
        writer.setTitle(sheet.heading.isEmpty() ? LoadCharts::title(sheet.charts.front()) : sheet.heading);
        writer.setCreator(QStringLiteral("Kobri"));
        const QSizeF page = writer.pageLayout().paintRectPixels(PdfResolution).size();
        // A uniform scale fits the picture into the page. The A4 landscape paint area minus 10 mm
        // margins is about 1047×718 pixels, so the 1600×1100 page picture gives min(0.654, 0.653)
        // = 0.653, and the 1200×700 chart gives 0.872.
        const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
        QPainter painter(&writer);
        painter.scale(scale, scale);
        paintSheet(painter, sheet, QRectF(QPointF(0, 0), size));
    }
    return pdf.data();
}

void writeSheet(const Sheet& sheet, const QString& path, QSize pictureSize)
{
    const std::optional<FileKind> kind = fileKindOf(path);
    if (!kind)
        throw Error(QStringLiteral("Extensão de arquivo não suportada para o gráfico: %1 (use .png ou .pdf).")
                        .arg(QFileInfo(path).fileName()));
    // Only the chosen format is rendered before saveFile writes the bytes.
    saveFile(path, *kind == FileKind::Png ? pngOf(sheet, pictureSize) : pdfOf(sheet, pictureSize));
}

} // namespace

bool LoadChartFile::supports(const QString& path)
{
    return fileKindOf(path).has_value();
}

void LoadChartFile::write(const LoadChartSeries& series, LoadCharts::Kind kind, const QString& path)
{
    // Draws a single chart with no heading, at the 1200×700 picture size.
    writeSheet({series, {}, {kind}}, path, ChartPicture);
}

void LoadChartFile::writePage(const LoadChartSeries& series, const QString& heading, const QString& path)
{
    // Draws every kind in LoadCharts::All, in its order, at the 1600×1100 page size; the first
    // kind takes the top half.
    writeSheet({series, heading, {std::begin(LoadCharts::All), std::end(LoadCharts::All)}}, path, PagePicture);
}

} // namespace kobri::loads
