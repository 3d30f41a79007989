/*
 * Drives a waveform window through the host's own open and run calls. Open sets the environment,
 * clock, player and window creator before it opens the processor; RunType then blocks in the
 * exercise while a timer performs the test's steps. Played decodes the sound file afterwards, and
 * TearDown closes the processor before undoing the rest.
 */
#include "support/WaveLesson.h"

#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "framework/RecordingPlayer.h"
#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/SoundOutput.h"
#include "host/VoxSound.h"
#include "platform/forms/Screen.h"
#include "platform/system/Clock.h"

void WaveLesson::TearDown() {
    ProcessorClose();
    vox::ExerciseWindows::Instance().SetCreator({});
    vox::currentType = 0;
    unsetenv("ORVENA_UNIT");
    unsetenv("ORVENA_AUDIO");
    WaveFixture::TearDown();
}

bool WaveLesson::Open(const std::string& script, const std::string& className,
                      std::function<TGameForm*()> create) {
    playedPath_ = QDir::current().absoluteFilePath("played.wav").toStdString();
    setenv("ORVENA_UNIT", ("script:" + script).c_str(), 1);
    setenv("ORVENA_AUDIO", ("file:" + playedPath_).c_str(), 1);
    // The lesson runs on the real clock and its own sound output, not the
    // fixture's.
    platform::ResetTestClock();
    forms::SetScreenSizeOverride(800, 600);  // the design grid: positions as written
    vox::SetRecordingPlayer({vox::PlaySamples, [] { vox::StopSound(); }});
    // The lambda captures this and stores the window it makes, which is why TearDown must clear
    // the creator.
    vox::ExerciseWindows::Instance().SetCreator(
        [this, className, create](const std::string& name) -> QWidget* {
            if (name != className) return nullptr;
            window_ = create();
            // Unlike the fixture's other windows this one shows modally; RunType counts time only
            // while IsModal holds.
            window_->SetPreviewShowing(false);
            return window_;
        });
    if (ProcessorOpen() != 1) return false;
    messages.Clear();
    InitExers();
    // Stays null, giving false, if no window named className was asked for.
    return window_ != nullptr;
}

void WaveLesson::RunType(int32_t type, std::vector<Step> steps) {
    size_t next = 0;
    QTimer pacer;
    pacer.setInterval(20);
    int waited = 0;
    // Runs inside the event loop of the blocking call below. Each tick adds 20 ms, so a step with
    // seconds 0.5 is due on the 25th tick. Time keeps counting while the previous step's until is
    // false, so a late condition adds no further delay. The last step's until is not asked.
    QObject::connect(&pacer, &QTimer::timeout, [&] {
        if (!window_->IsModal() || next >= steps.size()) return;
        waited += 20;
        if (waited < steps[next].seconds * 1000) return;
        if (next > 0 && !steps[next - 1].until()) return;
        waited = 0;
        steps[next++].run();
    });
    pacer.start();
    EXPECT_EQ(ProcessorCreateTest(type), 1);  // returns once the window has closed
    pacer.stop();
}

std::vector<int16_t> WaveLesson::Played() const {
    QFile file(QString::fromStdString(playedPath_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A plain PCM WAV header takes 44 bytes; the samples follow it.
    const QByteArray bytes = file.readAll().mid(44);
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
    // Low byte first: 0x34, 0x12 gives 0x1234. Without the unsigned casts a low byte of 0xFF would
    // extend its sign and swamp the high byte.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}
