// Backgrounds of the two waveform exercises and the intonograph. The windows
// draw the two black trace boxes and the rulers themselves; the picture gives
// them a calm frame: a board behind each box and its ruler, a soft sky and a
// few small friendly things in the margins, away from the key images that
// can stand in the top strip between x 200 and 665.
#include <QPainterPath>
#include <array>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Behind the upper box (30, 50, 770, 240) with its ruler down to 265, and the
// lower box (30, 300, 770, 490) with its ruler down to 515.
const QRectF kUpperBoard(12, 38, 776, 236);
const QRectF kLowerBoard(12, 288, 776, 236);

struct Theme {
    QColor skyTop, skyBottom;
    QColor board;
    QColor ground;
};

void DrawBoard(QPainter& p, const QRectF& board, const QColor& colour) {
    // A soft drop shadow, the board, a light inner edge and four round pegs.
    kit::DrawRoundedBox(p, board.translated(3, 4), 18, QColor(0, 0, 0, 40), 0);
    kit::DrawRoundedBox(p, board, 18, colour, 3.0, kit::kOutline);
    p.setPen(kit::Outline(2.0, kit::Shade(colour, 1.18)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(board.adjusted(5, 5, -5, -5), 14, 14);
    const std::array<QPointF, 4> pegs = {
        board.topLeft() + QPointF(9, 9), board.topRight() + QPointF(-9, 9),
        board.bottomLeft() + QPointF(9, -9), board.bottomRight() + QPointF(-9, -9)};
    for (const QPointF& c : pegs)
        kit::DrawEllipse(p, QRectF(c - QPointF(4, 4), QSizeF(8, 8)), kit::Shade(colour, 0.7), 1.5);
}

void DrawFrame(QPainter& p, const QSize& s, const Theme& theme) {
    kit::FillVerticalGradient(p, QRectF(0, 0, s.width(), s.height()), theme.skyTop,
                              theme.skyBottom);
    // The strip behind the button bar.
    kit::FillVerticalGradient(p, QRectF(0, 530, s.width(), 70), theme.ground,
                              kit::Shade(theme.ground, 0.8));
    p.setPen(kit::Outline(2.5));
    p.drawLine(QPointF(0, 530), QPointF(s.width(), 530));
    DrawBoard(p, kUpperBoard, theme.board);
    DrawBoard(p, kLowerBoard, theme.board);
}

// Word stress: a singing bird on the left, notes of its song on the right.
void DrawWave(QPainter& p, const QSize& s) {
    DrawFrame(p, s, {kit::kSkyTop, kit::kSkyHorizon, kit::kWood, kit::kGrassLight});
    kit::DrawSongbird(p, QPointF(70, 19), 26, kit::kOrange, true);
    kit::DrawNote(p, QPointF(112, 17), 24, kit::kRed, -10);
    kit::DrawNote(p, QPointF(706, 18), 26, kit::kBlue, 8);
    kit::DrawNote(p, QPointF(746, 16), 22, kit::kRed, -6);
    kit::DrawCloud(p, QPointF(160, 21), 54);
}

// Sound trace: a sea-green day with a little sun and a shell-pink board.
void DrawWave2(QPainter& p, const QSize& s) {
    DrawFrame(p, s,
              {QColor(128, 210, 206), QColor(214, 244, 236), QColor(240, 176, 150),
               QColor(120, 196, 214)});
    kit::DrawSun(p, QPointF(58, 20), 11, true);
    kit::DrawCloud(p, QPointF(112, 22), 54);
    kit::DrawNote(p, QPointF(712, 18), 26, kit::kViolet, 6);
    kit::DrawSongbird(p, QPointF(752, 19), 24, kit::kYellow, true);
}

// Intonograph: an evening sky with stars; the melody line of the voice.
void DrawIntonograph(QPainter& p, const QSize& s) {
    DrawFrame(
        p, s,
        {QColor(92, 84, 168), QColor(182, 164, 226), QColor(176, 150, 222), QColor(112, 98, 176)});
    for (const QPointF& c : {QPointF(40, 14), QPointF(96, 26), QPointF(150, 12), QPointF(690, 24),
                             QPointF(738, 12), QPointF(776, 28)})
        kit::DrawSparkle(p, c, 7, kit::kYellow);
    kit::DrawNote(p, QPointF(122, 20), 24, kit::kPink, -8);
    kit::DrawNote(p, QPointF(716, 16), 22, kit::kYellow, 8);
}

}  // namespace

ORVENA_ASSETS(wave) {
    registry.AddPicture("JPG\\Games\\Wave\\Wave_background.bmp", {800, 600}, DrawWave);
    registry.AddPicture("JPG\\Games\\Wave2\\Wave2_background.bmp", {800, 600}, DrawWave2);
    registry.AddPicture("JPG\\Games\\Intonograph\\Intonograph_background.bmp", {800, 600},
                        DrawIntonograph);
}
