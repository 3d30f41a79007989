/*
 * Draws one 1000x700 sample picture at hand-set coordinates: day scenery at the top left, night
 * and sea at the top right, boxes, shapes and lettering in the middle, icons and a mask at the
 * bottom. Nothing is laid out automatically, so a new piece needs a free spot chosen by hand.
 */
#include "KitShowcase.h"

#include "kit/Glyph.h"
#include "kit/Icons.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace kit {

QImage KitShowcase() {
    return DrawPicture({1000, 700}, [](QPainter& p, const QSize&) {
        DrawSky(p, QRectF(0, 0, 500, 350));
        DrawSun(p, QPointF(80, 80), 40);
        DrawCloud(p, QPointF(260, 70), 140);
        DrawRainbow(p, QPointF(400, 330), 120, 10);
        DrawGrass(p, QRectF(0, 0, 500, 350), 230, 5);
        DrawTree(p, QPointF(90, 330), 130);
        DrawFlower(p, QPointF(190, 330), 50);
        DrawSongbird(p, QPointF(300, 280), 60);
        DrawNote(p, QPointF(360, 230), 30, kViolet);
        DrawNightSky(p, QRectF(500, 0, 500, 350), 3);
        DrawSea(p, QRectF(500, 0, 500, 350), 220, 0.0);
        // Four flames in a row differ only in position and last argument, which runs 0, 0.25, 0.5,
        // 0.75.
        for (int i = 0; i < 4; ++i) {
            DrawFlame(p, QPointF(560 + i * 60, 200), 70, i / 4.0);
        }
        DrawSparkle(p, QPointF(850, 80), 24);
        DrawPuff(p, QPointF(900, 160), 30);
        DrawRoundedBox(p, QRectF(20, 380, 150, 80), 16, kCream);
        // The same box twice, with only the final flag changed, so the two looks can be compared.
        DrawBevelBox(p, QRectF(190, 380, 120, 80), 16, kGreen, false);
        DrawBevelBox(p, QRectF(330, 380, 120, 80), 16, kGreen, true);
        DrawShape(p, StarPath(QPointF(520, 420), 40), kYellow);
        DrawShape(p, HeartPath(QRectF(580, 385, 70, 70)), kPink);
        DrawShape(p, ArrowPath(QPointF(720, 420), 90, 20, 50, -30), kOrange);
        DrawOutlinedText(p, QRectF(780, 380, 200, 80), QStringLiteral("Текст"), 44, kRed,
                         Qt::white);
        // Plain function pointers, so each entry must take just the painter. The row is full: the
        // eighteenth icon starts at 20 + 17 * 53 = 921 and ends at 969, and another would run past
        // the right edge at 1000.
        void (*icons[])(QPainter&) = {icons::Door,      icons::Question,   icons::Notepad,
                                      icons::Notes,     icons::VoiceRange, icons::BarChart,
                                      icons::Eye,       icons::Cycle,      icons::Play,
                                      icons::Clipboard, icons::Microphone, icons::Clock,
                                      icons::Hourglass, icons::Stopwatch,  icons::Landscape,
                                      icons::Keyboard,  icons::Minus,      icons::Plus};
        int x = 20;
        for (auto* icon : icons) {
            p.drawImage(x, 500, DrawGlyph({48, 48}, false, icon));
            x += 53;
        }
        // Shows the sprite's mask alone, not its picture.
        p.drawImage(20, 570, DrawSprite({100, 100}, [](QPainter& q, const QSize&) {
                                 DrawSongbird(q, QPointF(50, 50), 60, kBlue);
                             }).mask);
    });
}

}  // namespace kit
