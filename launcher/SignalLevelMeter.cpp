/*
 * Draws the level bar from the last values given to the setters. The setters store and call
 * update(), so painting happens later from the event loop and several changes can share one
 * repaint. Every mark gets its x from XOf, which keeps the bar, band, thresholds and floor aligned
 * at any width, and later layers cover earlier ones.
 */
#include "SignalLevelMeter.h"

#include <QPainter>
#include <algorithm>

#include "SignalCalibration.h"

namespace voxmenu {
namespace {

constexpr double kLowestDb = -60.0;
constexpr double kHighestDb = 0.0;
const QColor kTrack(236, 232, 222);
const QColor kBand(196, 232, 180);
const QColor kVoice(86, 170, 72);
const QColor kClip(214, 48, 40);
const QColor kLine(120, 60, 40);
const QColor kFloor(120, 120, 120);

}  // namespace

TSignalLevelMeter::TSignalLevelMeter(QWidget* parent) : QWidget(parent) { setMinimumSize(360, 84); }

void TSignalLevelMeter::SetLevel(double levelDb, bool clipping) {
    levelDb_ = levelDb;
    clipping_ = clipping;
    update();
}

void TSignalLevelMeter::SetFloor(std::optional<double> floorDb) {
    floorDb_ = floorDb;
    update();
}

// Maps decibels linearly onto the width less 8 pixels at each side. At width 376, -30 dB gives 8 +
// 0.5 * 360 = 188; values out of range stop at the ends, so -80 gives 8.
int TSignalLevelMeter::XOf(double db) const {
    const double share =
        (std::clamp(db, kLowestDb, kHighestDb) - kLowestDb) / (kHighestDb - kLowestDb);
    return 8 + static_cast<int>(share * (width() - 16));
}

void TSignalLevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The height is split in thirds: threshold numbers above, the bar, captions below. At 84
    // pixels each part is 28 and the font is 14.
    const int top = height() / 3;
    const int barHeight = height() / 3;
    const QRect track(XOf(kLowestDb), top, XOf(kHighestDb) - XOf(kLowestDb), barHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(track, 6, 6);
    // Where a normal voice sits once the gain is set.
    painter.setBrush(kBand);
    painter.drawRect(QRect(
        XOf(kTargetVoiceDb - kTargetBandDb), top,
        XOf(kTargetVoiceDb + kTargetBandDb) - XOf(kTargetVoiceDb - kTargetBandDb), barHeight));
    // The level takes the middle half of the bar's height, so the band stays visible above and
    // below it.
    painter.setBrush(clipping_ ? kClip : kVoice);
    painter.drawRoundedRect(
        QRect(track.left(), top + barHeight / 4, XOf(levelDb_) - track.left(), barHeight / 2), 4,
        4);

    QFont font = painter.font();
    font.setPixelSize(std::max(10, height() / 6));
    painter.setFont(font);
    painter.setPen(QPen(kLine, 2));
    for (size_t k = 0; k < kThresholdLevelsDb.size(); ++k) {
        const int x = XOf(kThresholdLevelsDb[k]);
        painter.drawLine(x, top - 4, x, top + barHeight + 4);
        painter.drawText(QRect(x - 20, 0, 40, top - 4), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(10 * (k + 1)));
    }
    if (floorDb_) {
        const int x = XOf(*floorDb_);
        painter.setPen(QPen(kFloor, 2, Qt::DashLine));
        painter.drawLine(x, top - 2, x, top + barHeight + 2);
        // Keeps the 60-pixel caption inside the widget while the line stays in place: at x = 8 the
        // box starts at 0, not -22. The clamp needs a width of at least 60, which the minimum size
        // provides.
        const int left = std::clamp(x - 30, 0, width() - 60);
        painter.drawText(QRect(left, top + barHeight + 4, 60, height() - top - barHeight - 4),
                         Qt::AlignHCenter | Qt::AlignTop, "шум");
    }
    painter.setPen(clipping_ ? kClip : kLine);
    const QString scale = clipping_ ? "перегрузка" : QString("%1 дБ").arg(levelDb_, 0, 'f', 0);
    painter.drawText(QRect(XOf(-12), top + barHeight + 4, XOf(0) - XOf(-12), height()),
                     Qt::AlignRight | Qt::AlignTop, scale);
}

}  // namespace voxmenu
