#pragma once
// The teacher's strip over a voice exercise (Ctrl+I): the live loudness
// against the window's threshold line, the pitch, and one plain word when
// the exercise cannot hear the voice ("тихо", "шум", "перегрузка"). A child
// widget over the window: it never draws into the exercise's pictures and
// reads the measures only (no statistics). UI thread only.
#include <QString>
#include <QWidget>

class QTimer;
class TGameForm;

// What the strip shows, read from the window at one tick.
struct SignalReading {
    double level = -60.0;      // dB
    double limit = -60.0;      // dB, the threshold's line; NaN when the window has none
    bool pitchRouted = false;  // the window receives pitch values
    double f0 = 0.0;           // Hz, 0 for none
};

// The word for a reading, empty while the voice reaches the exercise.
QString SignalWord(const SignalReading& reading);

class SignalOverlay : public QWidget {
public:
    explicit SignalOverlay(TGameForm& form);

    // Shown (and read every 100 ms) or hidden.
    void Toggle();
    const SignalReading& Reading() const { return reading; }
    // Reads the window's measures now (the timer does it while shown).
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGameForm& form;
    QTimer* timer;
    SignalReading reading;
};
