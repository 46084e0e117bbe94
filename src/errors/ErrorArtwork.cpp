/*
 * Paints the error dialog's artwork into pixmaps at run time, both in one shared blue. One is a
 * framed white background with a 140-pixel logo panel at the left; the other is an antialiased
 * exclamation disc on a transparent field.
 */
#include "errors/ErrorArtwork.h"

#include <QPainter>

namespace {
const QColor frameBlue(0x1F, 0x4E, 0x9A);
}

QPixmap errorBackground(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(frameBlue, 3));
    // A 3-pixel pen is centred on the rectangle's edge, so the 1.5 inset and the 3 taken off each
    // size keep the whole stroke inside the pixmap.
    p.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    const QRect panel(0, 0, 140, size.height());
    p.fillRect(panel, frameBlue);
    p.setPen(Qt::white);
    QFont logo(QStringLiteral("Sans Serif"), 20, QFont::Bold);
    p.setFont(logo);
    p.drawText(panel.adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("KOBRI"));
    p.setFont(QFont(QStringLiteral("Sans Serif"), 8));
    p.drawText(panel.adjusted(0, 40, 0, 0), Qt::AlignCenter, QStringLiteral("Gestão Empresarial"));
    return pixmap;
}

QPixmap exclamationDisc(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(frameBlue);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setPen(Qt::white);
    // The mark's point size is half the pixmap height; for example, 49 high gives 24 pt.
    p.setFont(QFont(QStringLiteral("Sans Serif"), size.height() / 2, QFont::Bold));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("!"));
    return pixmap;
}
