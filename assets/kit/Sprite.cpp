/*
 * Runs drawing callbacks on prepared canvases and turns the results into images. DrawSprite draws
 * once on a transparent layer, then splits it pixel by pixel into figure and mask, so the two
 * match. DrawPicture and DrawPartOf hand the callback the full size too, so one callback can serve
 * them all with the same layout.
 */
#include "Sprite.h"

#include <cmath>

#include "Shapes.h"

namespace kit {

QImage DrawPicture(const QSize& size, const DrawFunction& draw, const QColor& ground) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    PreparePainter(painter);
    draw(painter, size);
    return image;
}

SpritePair DrawSprite(const QSize& size, const DrawFunction& draw) {
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        // The inner block ends the painter before the layer's pixels are read.
        QPainter painter(&layer);
        PreparePainter(painter);
        draw(painter, size);
    }
    SpritePair pair{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* figure = reinterpret_cast<QRgb*>(pair.figure.scanLine(y));
        QRgb* mask = reinterpret_cast<QRgb*>(pair.mask.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QColor pixel = QColor::fromRgba(source[x]);
            if (pixel.alpha() >= 128) {
                // Edge pixels are blended over white, as on paper.
                const qreal a = pixel.alphaF();
                // The layer is not premultiplied, so alpha is applied once, here: black at alpha
                // 128 becomes grey 127.
                figure[x] = qRgb(qRound(pixel.red() * a + 255 * (1 - a)),
                                 qRound(pixel.green() * a + 255 * (1 - a)),
                                 qRound(pixel.blue() * a + 255 * (1 - a)));
                mask[x] = qRgb(255, 255, 255);
            } else {
                // White leaves the ground unchanged under SRCAND, as black does under SRCPAINT.
                figure[x] = qRgb(255, 255, 255);
                mask[x] = qRgb(0, 0, 0);
            }
        }
    }
    return pair;
}

void DrawPartOf(QPainter& painter, const QPoint& at, const QSize& full, const DrawFunction& draw) {
    painter.save();
    // Moves the picture's point `at` to the origin: with at (120, 40), a shape drawn at (130, 45)
    // lands at (10, 5).
    painter.translate(-at.x(), -at.y());
    draw(painter, full);
    painter.restore();
}

QImage ContactSheet(const std::vector<QImage>& frames, int columns, int gap, const QColor& ground) {
    if (frames.empty() || columns <= 0) {
        return {};
    }
    int cellWidth = 0;
    int cellHeight = 0;
    for (const QImage& frame : frames) {
        cellWidth = std::max(cellWidth, frame.width());
        cellHeight = std::max(cellHeight, frame.height());
    }
    const int count = static_cast<int>(frames.size());
    // Rounds up, so 7 frames in 3 columns take 3 rows; with fewer frames than columns, the sheet
    // narrows to the frames present.
    const int rows = (count + columns - 1) / columns;
    const int used = std::min(columns, count);
    QImage sheet(gap + used * (cellWidth + gap), gap + rows * (cellHeight + gap),
                 QImage::Format_RGB32);
    sheet.fill(ground);
    QPainter painter(&sheet);
    for (int i = 0; i < count; ++i) {
        painter.drawImage(gap + (i % columns) * (cellWidth + gap),
                          gap + (i / columns) * (cellHeight + gap), frames[i]);
    }
    return sheet;
}

double FramePhase(int frame, int frameCount) {
    if (frameCount <= 0) {
        return 0.0;
    }
    // The second modulo brings negative frames into range: -1 of 8 becomes 7, phase 0.875.
    const int wrapped = ((frame % frameCount) + frameCount) % frameCount;
    return static_cast<double>(wrapped) / frameCount;
}

}  // namespace kit
