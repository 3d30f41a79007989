/*
 * Samples a window's sound measures on a timer and paints them as a level bar, a threshold tick
 * and a line of text. Toggle starts and stops the timer, Refresh copies the measures into one
 * reading, and painting works from that copy alone, so bar and text agree within a frame.
 * SignalWord turns the same reading into a verdict that also picks the bar's colour.
 */
#include "framework/SignalOverlay.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "framework/GameForm.h"
#include "framework/NoteName.h"

namespace {

constexpr int kRefreshMs = 100;
constexpr double kDesignHeight = 26.0;
constexpr double kClipLevel = -1.0;     // dB: a full-scale sine reads 0
constexpr double kSilenceLine = -55.0;  // dB, for windows without a threshold line
constexpr double kScaleLow = -60.0;
constexpr double kScaleHigh = 4.0;

// Maps a level to its share of the bar, clamped so that out-of-range levels stay inside it: -28 dB
// gives 32 / 64 = 0.5, and -70 dB gives 0.
double ScaleShare(double db) {
    return std::clamp((db - kScaleLow) / (kScaleHigh - kScaleLow), 0.0, 1.0);
}

QString Decibels(double db) { return QString::number(std::lround(db)) + QStringLiteral(" дБ"); }

}  // namespace

// The order of the tests matters: a signal below the line reads as quiet even when no pitch was
// found, so noise is reported just for sound loud enough to count. A NaN limit needs the fallback
// line, since comparing with NaN is always false.
QString SignalWord(const SignalReading& r) {
    if (r.level >= kClipLevel) return QStringLiteral("перегрузка");
    const double line = std::isnan(r.limit) ? kSilenceLine : r.limit;
    if (r.level < line) return QStringLiteral("тихо");
    if (r.pitchRouted && r.f0 == 0.0) return QStringLiteral("шум");
    return {};
}

SignalOverlay::SignalOverlay(TGameForm& form) : QWidget(&form), form(form) {
    setObjectName(QStringLiteral("SignalOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer = new QTimer(this);
    timer->setInterval(kRefreshMs);
    QObject::connect(timer, &QTimer::timeout, this, [this] {
        Refresh();
        update();
    });
}

void SignalOverlay::Toggle() {
    if (isVisible()) {
        timer->stop();
        hide();
        return;
    }
    setGeometry(0, 0, form.width(), static_cast<int>(kDesignHeight * form.ScaleY()));
    // Read before showing, so that the first paint has current values instead of those from the
    // last time the strip was open.
    Refresh();
    raise();
    show();
    timer->start();
}

void SignalOverlay::Refresh() {
    reading.level = form.level.load();
    reading.limit = form.ThresholdLevel();
    const MeasureMailbox::Batch& pitch = form.Mailbox().F0();
    // A serial of zero is taken to mean that no pitch batch has come, which keeps "no pitch values
    // here" apart from "pitch looked for, none found" (f0 of 0).
    reading.pitchRouted = pitch.serial != 0;
    reading.f0 = pitch.count > 0 ? pitch.Newest() : 0.0;
}

void SignalOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(16, 18, 34, 170));
    // All spacing follows from the height: at 26 pixels pad is 4, the bar is 18 high and the font
    // 16.
    const int pad = std::max(3, height() / 6);
    const QRect bar(pad * 2, pad, width() * 2 / 5, height() - 2 * pad);
    p.fillRect(bar, QColor(70, 74, 96, 200));
    const QString word = SignalWord(reading);
    const QColor fill = reading.level >= kClipLevel ? QColor(230, 60, 60)
                        : word.isEmpty()            ? QColor(110, 210, 110)
                                                    : QColor(230, 200, 90);
    p.fillRect(QRect(bar.left(), bar.top(),
                     static_cast<int>(bar.width() * ScaleShare(reading.level)), bar.height()),
               fill);
    QString text = Decibels(reading.level);
    if (!std::isnan(reading.limit)) {
        const int x = bar.left() + static_cast<int>(bar.width() * ScaleShare(reading.limit));
        p.setPen(QPen(QColor(255, 255, 255), 2));
        // The tick reaches half a pad beyond the bar at both ends, so it stays visible over the
        // fill.
        p.drawLine(x, bar.top() - pad / 2, x, bar.bottom() + pad / 2);
        text += QStringLiteral("   порог ") + Decibels(reading.limit);
    }
    if (reading.pitchRouted) text += QStringLiteral("   ") + PitchText(reading.f0);
    if (!word.isEmpty()) text += QStringLiteral("   ") + word;
    QFont font = p.font();
    font.setPixelSize(std::max(10, height() - 2 * pad - 2));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(bar.right() + pad * 3, 0, width() - bar.right() - pad * 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text);
}
