// The "Проверка сигнала" window over a scripted unit, and how the menu
// reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "ClickLabel.h"
#include "SignalCheckForm.h"
#include "SignalLevelMeter.h"
#include "SwitchFaces.h"
#include "platform/forms/SpeedButton.h"
#include "support/FormFixture.h"
#include "support/ScriptedTap.h"
#include "support/TestSignals.h"

namespace voxmenu::testing {
namespace {

// Matches a part of the label's text, so a test pins the words it needs and not the whole line.
bool Holds(const QLabel* label, const char* text) {
    return label->text().contains(QString::fromUtf8(text));
}

class SignalCheckFormTest : public ::testing::Test {
protected:
    // Feeds the window what has been captured, as its timer would.
    void Poll() { form->PollTimerTimer(); }

    // The window works on this tap by reference and calls StopScan on it when destroyed, so the
    // tap has to outlive it. Members are destroyed in reverse order, which closes the window
    // first; keep this order.
    ScriptedTap tap;
    std::unique_ptr<TSignalCheckForm> form;
};

// A voice at -50 dB: 2 s of quiet, 3 s of "а", then the gain is stored
// and the level meter shows the voice in the target band at once.
TEST_F(SignalCheckFormTest, TheCalibrationStoresAGainThatPutsTheVoiceInTheBand) {
    form = std::make_unique<TSignalCheckForm>(tap);
    EXPECT_TRUE(tap.scanning);
    form->ButtonCalibrateClick();
    EXPECT_FALSE(form->ButtonCalibrate->isEnabled());
    // One second is short of the two the silence step needs, so the prompt to stay quiet must
    // still be there. The 1.2 s that follow bring the total to 2.2 s and the window moves on to
    // the voice.
    tap.Capture(Noise(1.5, 1.0));
    Poll();
    EXPECT_TRUE(Holds(form->LabelStep, "Помолчите 2 секунды"))
        << form->LabelStep->text().toStdString();
    tap.Capture(Noise(1.5, 1.2));
    Poll();
    EXPECT_TRUE(Holds(form->LabelStep, "Скажите «а-а-а» обычным голосом"));
    ASSERT_TRUE(form->FloorDb());
    EXPECT_LT(*form->FloorDb(), -70.0);
    // Amplitude 103 gives 20 * log10(103 / 32768), about -50 dB. With the 15 dB expected below it
    // comes to about -35 dB.
    tap.Capture(Sine(103.0, 3.0, 220.0));
    Poll();
    ASSERT_EQ(std::count(tap.calls.begin(), tap.calls.end(), "StoreGain"), 1);
    EXPECT_NEAR(tap.gainDb, 15.0, 1.0);
    EXPECT_TRUE(Holds(form->LabelStep, "сохранено"));
    EXPECT_TRUE(form->ButtonCalibrate->isEnabled());

    // The same quiet sine at the same amplitude: the meter can reach the target band now because
    // the stored gain counts in its reading.
    tap.Capture(Sine(103.0, 0.5, 220.0));
    Poll();
    EXPECT_NEAR(form->Meter->Level(), kTargetVoiceDb, kTargetBandDb);
    EXPECT_FALSE(form->Meter->Clipping());
    // The rule's whole lags read 219 Hz; the precise estimator 220 Hz.
    EXPECT_TRUE(Holds(form->LabelPitch, "Гц — ля")) << form->LabelPitch->text().toStdString();
    EXPECT_TRUE(Holds(form->LabelPrecisePitch, "220 Гц — ля"));
    EXPECT_TRUE(Holds(form->LabelFrequency, "Гц"));
}

TEST_F(SignalCheckFormTest, WithoutAVoiceNothingIsStoredAndTheTeacherIsTold) {
    const struct {
        const char* what;
        bool failStore;
        std::vector<int16_t> voice;
        const char* step;
    } cases[] = {
        {"no voice", false, Noise(1.5, 3.0), "Голос не слышен"},
        {"unit.conf not writable", true, Sine(103.0, 3.0), "не сохранено"},
    };
    for (const auto& c : cases) {
        // A new tap wipes the gain and the calls of the previous case, so the 0 dB expected below
        // is this case's own result.
        tap = ScriptedTap{};
        tap.failStore = c.failStore;
        form = std::make_unique<TSignalCheckForm>(tap);
        form->ButtonCalibrateClick();
        tap.Capture(Noise(1.5, 2.0));
        tap.Capture(c.voice);
        // A single poll gets all five seconds, so the calibration has to pass from silence to
        // voice within one reading.
        Poll();
        EXPECT_TRUE(Holds(form->LabelStep, c.step)) << c.what;
        EXPECT_FALSE(form->LabelNotice->text().isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(tap.gainDb, 0.0) << c.what;
        EXPECT_TRUE(form->ButtonCalibrate->isEnabled()) << c.what;
    }
}

TEST_F(SignalCheckFormTest, AClippingSignalTurnsTheMeterRedForHalfASecond) {
    form = std::make_unique<TSignalCheckForm>(tap);
    tap.Capture(Sine(40000.0, 0.3));
    Poll();
    EXPECT_TRUE(form->Meter->Clipping());
    EXPECT_TRUE(Holds(form->LabelLevel, "Перегрузка"));
    // 0.7 s outlasts the half second the red is held. Hardly any real time passes between the two
    // polls, so the hold has to be counted in captured sound and not by the clock.
    tap.Capture(Sine(1000.0, 0.7));
    Poll();
    EXPECT_FALSE(form->Meter->Clipping());
}

TEST_F(SignalCheckFormTest, TheMicrophoneInUseIsMarkedAndChoosingAnotherStoresIt) {
    tap.notice = "Микрофон \"Old\" не найден; используется микрофон по умолчанию";
    form = std::make_unique<TSignalCheckForm>(tap);
    EXPECT_TRUE(Holds(form->LabelNotice, "не найден"));
    ASSERT_EQ(form->ComboBoxDevice->count(), 2);
    EXPECT_EQ(form->ComboBoxDevice->itemText(0).toStdString(), "Built-in Audio — используется");
    EXPECT_EQ(form->ComboBoxDevice->itemText(1).toStdString(), "USB Headset");
    form->ComboBoxDeviceChange(1);
    EXPECT_EQ(tap.calls.back(),
              "ChooseDevice alsa_input.usb-Logitech_USB_Headset-00.mono-fallback");
    EXPECT_EQ(form->ComboBoxDevice->itemText(1).toStdString(), "USB Headset — используется");
    EXPECT_EQ(form->ComboBoxDevice->currentIndex(), 1);
    EXPECT_TRUE(Holds(form->LabelNotice, "USB Headset"));
    // Choosing the one in use again changes nothing.
    const size_t calls = tap.calls.size();
    form->ComboBoxDeviceChange(1);
    EXPECT_EQ(tap.calls.size(), calls);
}

TEST_F(SignalCheckFormTest, ThePreciseSwitchIsStoredAndMarksTheEstimatorInUse) {
    form = std::make_unique<TSignalCheckForm>(tap);
    EXPECT_FALSE(form->CheckBoxPrecise->isChecked());
    form->CheckBoxPrecise->click();
    EXPECT_EQ(tap.calls.back(), "SetPrecisePitch on");
    EXPECT_TRUE(Holds(form->LabelPrecisePitch, "в упражнениях"));
    EXPECT_FALSE(Holds(form->LabelPitch, "в упражнениях"));
}

// The offer is only words and a button: nothing changes until the teacher takes it.
TEST_F(SignalCheckFormTest, AMicrophoneIsOfferedThePreciseEstimatorUntilItIsOn) {
    const struct {
        UnitKind kind;
        bool precise;
        bool offered;
    } cases[] = {{UnitKind::Microphone, false, true},
                 {UnitKind::Microphone, true, false},
                 {UnitKind::Serial, false, false}};
    for (const auto& c : cases) {
        tap.unit.kind = c.kind;
        tap.precise = c.precise;
        tap.calls.clear();
        form = std::make_unique<TSignalCheckForm>(tap);
        EXPECT_EQ(form->ButtonPreciseOn->isVisibleTo(form.get()), c.offered);
        EXPECT_EQ(form->LabelPreciseOffer->isVisibleTo(form.get()), c.offered);
        EXPECT_EQ(std::count(tap.calls.begin(), tap.calls.end(), "SetPrecisePitch on"), 0);
    }
    tap.unit.kind = UnitKind::Microphone;
    tap.precise = false;
    form = std::make_unique<TSignalCheckForm>(tap);
    form->ButtonPreciseOn->click();
    EXPECT_EQ(tap.calls.back(), "SetPrecisePitch on");
    EXPECT_TRUE(form->CheckBoxPrecise->isChecked());
    EXPECT_FALSE(form->ButtonPreciseOn->isVisibleTo(form.get()));
}

TEST_F(SignalCheckFormTest, ASerialUnitShowsItsVersionAndPortButNoGainControl) {
    tap.unit.kind = UnitKind::Serial;
    form = std::make_unique<TSignalCheckForm>(tap);
    EXPECT_TRUE(Holds(form->LabelUnit, "версия 7")) << form->LabelUnit->text().toStdString();
    EXPECT_TRUE(Holds(form->LabelUnit, "0x3F"));
    // The window is not shown in this test, so isVisible would be false for all its controls;
    // isHidden tells which ones were hidden on their own.
    EXPECT_TRUE(form->ComboBoxDevice->isHidden());
    EXPECT_TRUE(form->ButtonCalibrate->isHidden());
    tap.Capture(Sine(3000.0, 0.2));
    Poll();
    EXPECT_GT(form->Meter->Level(), -30.0);
    EXPECT_FALSE(Holds(form->LabelLevel, "Усиление"));
}

TEST_F(SignalCheckFormTest, ARecordingOrGeneratorSaysWhatCalibrationNeeds) {
    tap.unit.kind = UnitKind::Other;
    form = std::make_unique<TSignalCheckForm>(tap);
    EXPECT_TRUE(form->ComboBoxDevice->isHidden());
    EXPECT_TRUE(form->ButtonCalibrate->isHidden());
    EXPECT_TRUE(Holds(form->LabelNotice, "только для микрофона"))
        << form->LabelNotice->text().toStdString();
    EXPECT_TRUE(Holds(form->LabelNotice, "ORVENA_UNIT=mic"));
}

TEST_F(SignalCheckFormTest, ClosingTheWindowEndsItsScan) {
    form = std::make_unique<TSignalCheckForm>(tap);
    form.reset();
    EXPECT_EQ(tap.calls.back(), "StopScan");
    EXPECT_FALSE(tap.scanning);
}

// The menu's fourth item and the first start with an uncalibrated microphone.
class SignalCheckMenuTest : public FormFixture {
protected:
    // Every signal-check window that comes up is counted and closed again.
    void SetUp() override {
        // The check opens as a modal window and would block the test in its own event loop. This
        // timer fires inside that loop too, finds the window, counts it and rejects it, so that
        // the call which opened it can return.
        closer_.setInterval(5);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            if (auto* check = dynamic_cast<TSignalCheckForm*>(QApplication::activeModalWidget())) {
                ++opened;
                check->reject();
            }
        });
        closer_.start();
    }
    // The check comes up from a queued call, so the event loop has to run for a while. Five rounds
    // of 10 ms make at least 50 ms, ten times the closer's interval, which also gives an unwanted
    // window time to turn up.
    void WaitForQueuedShowing() {
        for (int i = 0; i < 5; ++i) {
            ProcessEvents();
            QThread::msleep(10);
        }
    }

    ScriptedTap tap;
    int opened = 0;

private:
    QTimer closer_;
};

TEST_F(SignalCheckMenuTest, AnUncalibratedMicrophoneOpensTheCheckOnTheFirstShowing) {
    const struct {
        const char* what;
        UnitKind kind;
        bool gainStored;
        bool opens;
    } cases[] = {
        {"microphone without a gain", UnitKind::Microphone, false, true},
        {"microphone with its gain", UnitKind::Microphone, true, false},
        {"serial unit", UnitKind::Serial, false, false},
    };
    for (const auto& c : cases) {
        tap.unit.kind = c.kind;
        tap.gainStored = c.gainStored;
        signalTap = &tap;
        // Removes the window of the previous case. In the first round the pointer is null, and
        // deleting null does nothing.
        delete form.data();
        opened = 0;
        ShownForm();
        WaitForQueuedShowing();
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.what;
    }
}

TEST_F(SignalCheckMenuTest, TheMenuHasTheItemWithATapAndAStartNoticeIsShown) {
    // With a gain stored the check does not open by itself, so the one counted below comes from
    // the click.
    tap.gainStored = true;
    const std::string notice = "Микрофон \"USB\" не найден; используется микрофон по умолчанию";
    tap.notice = notice;
    signalTap = &tap;
    ShownForm();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{notice});
    EXPECT_TRUE(form->LSignalCheck->isHidden());  // the splash keeps its version line
    form->ShowMenu();
    EXPECT_TRUE(form->LSignalCheck->isVisible());
    EXPECT_TRUE(form->SbSignalCheck->isVisible());
    form->LSignalCheck->OnClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tap.calls.front(), "StartScan");
    EXPECT_EQ(tap.calls.back(), "StopScan");
}

TEST_F(SignalCheckMenuTest, WithoutATapTheMenuHasNoSignalCheck) {
    ShownForm();
    form->ShowMenu();
    EXPECT_TRUE(form->LSignalCheck->isHidden());
    EXPECT_TRUE(form->SbSignalCheck->isHidden());
}

// Share of a face's pixels that are plainly coloured (not grey).
double ColouredShare(const QImage& faces, int face) {
    // The faces are squares side by side, so the height is also the width of one: at 32 pixels,
    // face 3 covers columns 96 to 127.
    const int size = faces.height();
    int coloured = 0;
    for (int y = 0; y < size; ++y)
        for (int x = face * size; x < (face + 1) * size; ++x) {
            const QColor c = faces.pixelColor(x, y);
            // Magenta is the transparent colour and fully saturated, so it has to be left out
            // explicitly. Greys have saturation 0, while the test's glyph colour (200, 40, 40) has
            // 204 of 255.
            if (c.rgb() != qRgb(255, 0, 255) && c.hsvSaturation() > 90) ++coloured;
        }
    return double(coloured) / (size * size);
}

// Off is a pale box with a grey glyph, on a lit box with a coloured glyph
// and a tick: the two faces differ at a glance.
TEST(SwitchFacesLook, OnAndOffArePlainlyDifferent) {
    forms::TBitmap glyph(32, 32);
    glyph.Image().fill(Qt::white);
    QPainter painter(&glyph.Image());
    painter.fillRect(8, 8, 16, 16, QColor(200, 40, 40));
    painter.end();
    const forms::TBitmap faces = SwitchFaces(glyph);
    ASSERT_EQ(faces.Width(), 32 * kSwitchFaces);
    const QImage& image = faces.Image();
    EXPECT_LT(ColouredShare(image, 0), 0.02);  // up
    EXPECT_LT(ColouredShare(image, 1), 0.02);  // disabled
    // The 16 by 16 glyph covers 256 of the face's 1024 pixels, a quarter. Passing one half takes
    // the coloured box around it as well.
    EXPECT_GT(ColouredShare(image, 3), 0.5);   // down in its group
    // The corners keep the button's transparent colour.
    EXPECT_EQ(image.pixel(0, 31), qRgb(255, 0, 255));
}

}  // namespace
}  // namespace voxmenu::testing
