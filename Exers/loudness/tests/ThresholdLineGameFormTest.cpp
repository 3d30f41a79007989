// What the nine free-blowing exercises share: registration under their class
// names with the catalogue's titles, the showing defaults, and what happens
// when their pictures are missing.
#include <QEventLoop>
#include <QTimer>

#include "host/ExerciseCatalogue.h"
#include "loudness/ThresholdLineGameForm.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "support/LoudnessFixture.h"

namespace {

struct Exercise {
    const char* className;
    int8_t statKind;
    int interval;            // ms of GameTimer
    const char* background;  // the picture every showing starts from
};

const Exercise kExercises[] = {
    {"TWindmillGameForm", 4, 100, "JPG\\Games\\Windmill\\Windmill_background.bmp"},
    {"TButterflyGameForm", 4, 50, "JPG\\Games\\Butterfly\\Butterfly_background.bmp"},
    {"TCastleGameForm", 4, 100, "JPG\\Games\\Castle\\Castle_background.bmp"},
    {"TSaluteGameForm", 2, 100, "JPG\\Games\\Salute\\Salute_0.bmp"},
    {"THippoGameForm", 6, 20, "JPG\\Games\\Hippo\\Hippo_background.bmp"},
    {"TKolobokGameForm", 6, 20, "JPG\\Games\\Kolobok\\Kolobok_background.bmp"},
    {"TVolcanoGameForm", 6, 100, "JPG\\Games\\Volcano\\Volcano_background.bmp"},
    {"TTeacupGameForm", 0, 100, "JPG\\Games\\Teacup\\Teacup_background.bmp"},
    {"TCakeGameForm", 1, 250, "JPG\\Games\\Cake\\Cake_background.bmp"},
};

class Breath : public LoudnessProbe<TThresholdLineGameForm> {
public:
    using TGameForm::controlTime;
};

// The registry makes the exercise's own class, not a Breath: its protected
// settings are read through member pointers, never by a downcast.
template <typename T>
T Setting(const TThresholdLineGameForm* form, T TGameForm::*member) {
    return form->*member;
}

class ThresholdLineGameFormTest : public LoudnessFixture,
                                  public testing::WithParamInterface<Exercise> {
protected:
    // A window of the class through the registry, as the host makes it.
    TThresholdLineGameForm* Create(const std::string& className) {
        forms::SetScreenSizeOverride(1024, 768);
        QWidget* window = forms::FormRegistry::Instance().Create(className);
        windows_.emplace_back(window);
        auto* form = dynamic_cast<TThresholdLineGameForm*>(window);
        if (form) form->SetPreviewShowing(true);
        return form;
    }
    static const vox::ExerciseEntry& Row(const std::string& className) {
        for (int32_t type = 0; type < vox::ExerciseCount(); ++type)
            if (vox::ExerciseOfType(type)->className == className)
                return *vox::ExerciseOfType(type);
        throw std::logic_error(className);
    }
    std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_P(ThresholdLineGameFormTest, RegisteredWithTheCatalogueTitle) {
    const Exercise& e = GetParam();
    TThresholdLineGameForm* form = Create(e.className);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetExerciseTitle().toStdString(), Row(e.className).title);
    EXPECT_EQ(Setting(form, &Breath::statKind), e.statKind);
    EXPECT_EQ(form->GameTimer->objectName(), QStringLiteral("GameTimer"));
    EXPECT_EQ(form->GameTimer->interval(), e.interval);
    EXPECT_FALSE(form->GameTimer->isActive());
}

TEST_P(ThresholdLineGameFormTest, EveryShowingStartsFromTheDefaultsAndTheTimerStopsOnClose) {
    const Exercise& e = GetParam();
    MakePictures({e.background});
    TThresholdLineGameForm* form = Create(e.className);
    ASSERT_NE(form, nullptr);
    const vox::ExerciseEntry& row = Row(e.className);
    for (int showing = 0; showing < 2; ++showing) {
        form->RunExercise(row.buttons, row.keys, std::string(row.helpPage));
        EXPECT_TRUE(messages.Messages().empty()) << "its background is there";
        EXPECT_TRUE(form->GameTimer->isActive());
        EXPECT_EQ(Setting(form, &Breath::threshold), 10);
        EXPECT_EQ(Setting(form, &Breath::pause), 0);
        EXPECT_EQ(Setting(form, &Breath::controlTime), 6);
        form->SpeedButtonMicPlusClick();
        form->SpeedButtonTimeDelayPlusClick();
        form->Close();
        EXPECT_FALSE(form->GameTimer->isActive());
    }
}

TEST_P(ThresholdLineGameFormTest, AMissingPictureIsReportedOncePerShowing) {
    // No picture files at all. The timer fires only while it runs; the first
    // picture that cannot be read is reported and stops the animation.
    const Exercise& e = GetParam();
    TThresholdLineGameForm* form = Create(e.className);
    ASSERT_NE(form, nullptr);
    const vox::ExerciseEntry& row = Row(e.className);
    form->RunExercise(row.buttons, row.keys, std::string(row.helpPage));
    int space = forms::kVkSpace;
    form->FormKeyDown(space, 0);
    for (int tick = 0; tick < 40; ++tick) {
        const double dB = tick % 10 < 5 ? 0.0 : -60.0;
        form->AddAmplitudeData(&dB, 1);
        if (form->GameTimer->isActive()) form->GameTimerTimer();
    }
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages().front().text.find("Не удаётся открыть файл"), std::string::npos);
    form->Close();
}

TEST_F(ThresholdLineGameFormTest, TheRunningTimerOpensOneMessageBoxForAMissingFrame) {
    // A box that takes its time to be answered, with its own event loop.
    int boxes = 0;
    platform::SetMessagePresenter([&boxes](const std::string&, const std::string&) {
        ++boxes;
        QEventLoop answering;
        QTimer::singleShot(450, &answering, &QEventLoop::quit);
        answering.exec();
    });
    MakePictures({"JPG\\Games\\Windmill\\Windmill_background.bmp"});  // but no frames
    TThresholdLineGameForm* form = Create("TWindmillGameForm");
    const vox::ExerciseEntry& row = Row("TWindmillGameForm");
    form->RunExercise(row.buttons, row.keys, std::string(row.helpPage));
    ASSERT_TRUE(form->GameTimer->isActive());
    const double loud = -20;
    form->AddAmplitudeData(&loud, 1);
    QEventLoop playing;
    QTimer::singleShot(700, &playing, &QEventLoop::quit);
    playing.exec();
    platform::SetMessagePresenter({});
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(form->GameTimer->isActive());
    form->Close();
}

INSTANTIATE_TEST_SUITE_P(Exercises, ThresholdLineGameFormTest, testing::ValuesIn(kExercises),
                         [](const auto& info) { return std::string(info.param.className); });

}  // namespace
