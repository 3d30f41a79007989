// The programs' icon for the desktop menu and the windows: a smiling sun
// singing into the sky, as PNG at the sizes the desktop asks for and as SVG.
#include <QBuffer>
#include <QPainterPath>
#include <QSvgGenerator>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

constexpr qreal kGrid = 100.0;  // the icon is drawn on a 100x100 grid

// Three arcs about (58, 50) with radii 14, 23 and 32. Qt counts angles in sixteenths of a degree,
// so each runs from -40 to +40 degrees, opening to the right. Each is stroked twice, 7.5 wide and
// then 4.5, which leaves a 1.5 outline on both sides.
void DrawSoundWaves(QPainter& p) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const qreal r = 14 + i * 9;
        const QRectF arc(58 - r, 50 - r, 2 * r, 2 * r);
        p.setPen(QPen(kit::kOutline, 7.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, -40 * 16, 80 * 16);
        p.setPen(QPen(i == 1 ? kit::kOrange : kit::kPink, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, -40 * 16, 80 * 16);
    }
    p.restore();
}

void DrawIcon(QPainter& p, qreal side) {
    kit::PreparePainter(p);
    // From here on coordinates are grid units; at side 48 one unit is 0.48 px.
    p.scale(side / kGrid, side / kGrid);
    const QRectF tile(4, 4, 92, 92);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, 20, 20);
    p.save();
    // The clip rounds the corners of sky and grass. It is lifted before the outline is stroked,
    // which would otherwise lose its outer half.
    p.setClipPath(rounded);
    kit::DrawSky(p, tile);
    kit::DrawGrass(p, tile, 78);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(3.0));
    p.drawPath(rounded);
    kit::DrawSun(p, QPointF(38, 44), 19);
    DrawSoundWaves(p);
}

QImage IconPicture(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the corners outside the tile are never painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    DrawIcon(p, side);
    return image;
}

std::string IconSvg() {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Орвена-7"));
    {
        // The painter must end before the buffer is read, because the generator completes the
        // document only then; hence the block.
        QPainter p(&svg);
        DrawIcon(p, 256);
    }
    return buffer.data().toStdString();
}

}  // namespace

ORVENA_ASSETS(desktop_icon) {
    for (const int side : {48, 64, 128, 256}) {
        registry.AddImage("icons\\" + std::to_string(side) + "\\orvena-7.png", {side, side},
                          [side] { return IconPicture(side); });
    }
    registry.AddText("icons\\orvena-7.svg", IconSvg);
}
