#pragma once
// The launcher's window: a full-screen splash, then the menu of the 32
// exercises five at a time with an exit label and three switches. It opens
// and checks the unit, runs an exercise modally through the exercise library
// and hands the unit to the outside "РАС" program. UI thread only.
#include <array>
#include <functional>
#include <string>

#include "LauncherSettings.h"
#include "MenuGestures.h"
#include "MenuScroll.h"
#include "RasHandover.h"
#include "VoxHost.h"
#include "platform/forms/Form.h"

namespace forms {
class TImage;
class TSpeedButton;
}  // namespace forms

namespace voxmenu {

class TClickLabel;
class SignalTap;

class TForm1 : public forms::TForm {
public:
    // Ends the process at once with exit code 0, without closing the unit.
    using ProcessEnder = std::function<void()>;
    static void EndProcessNow();

    // Opens and checks the unit; when the unit cannot be used the message is
    // shown and endProcess runs (a test's ender returns, leaving the window inert).
    // With a signal tap the menu has the "Проверка сигнала" item, and a
    // microphone without a stored gain opens that window on the first showing.
    explicit TForm1(VoxHost& host, ProcessEnder endProcess = EndProcessNow,
                    SignalTap* signalTap = nullptr);
    ~TForm1() override;

    bool SplashMode() const { return splashMode_; }
    int First() const { return scroll_.First(); }
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    bool UnitAccepted() const { return unitAccepted_; }
    const MenuDrag& Drag() const { return drag_; }

    // Controls, with the designer's names.
    forms::TImage* ImageBackground;
    QWidget* PanelMain;
    std::array<TClickLabel*, kMenuLines> MenuLines;  // Label1 ... Label5
    TClickLabel* LabelExit;
    forms::TImage* IScrollTop;
    forms::TImage* IScrollDown;
    forms::TSpeedButton* SbDontShowSplash;
    TClickLabel* Label6;
    forms::TSpeedButton* SbUseStatistics;
    TClickLabel* LUseStat;
    forms::TSpeedButton* SbShowVirtKb;
    TClickLabel* LShowVirtKbd;
    forms::TSpeedButton* SbSignalCheck;
    TClickLabel* LSignalCheck;
    TClickLabel* LLearner;  // "Ученик: …", who the lesson is for
    TClickLabel* LRas;
    TClickLabel* LModif;
    TClickLabel* LYear;

    // Handlers, callable directly by tests.
    void ShowMenu();
    void ScrollDown();
    void ScrollUp();
    void MouseWheel(int delta);
    void ImageBackgroundMouseDown(int x, int y);
    void ImageBackgroundMouseMove(int x, int y);
    void ImageBackgroundMouseUp();
    void MenuLineMouseDown(int y);
    void MenuLineMouseMove(int line, int y);
    void MenuLineClick(int line);
    void LRasClick();
    // Shows "Проверка сигнала" modally.
    void SignalCheckClick();
    // Shows "Ученик" modally; a choice goes to the exercise library.
    void LearnerClick();
    // Sets the lesson's learner (empty: none) as the "Ученик" window does.
    void ChooseLearner(const std::string& name);
    const std::string& Learner() const { return learner_; }

protected:
    void HandleKeyDown(int& key, forms::TShiftState shift) override;
    void HandleClose(forms::TCloseAction& action) override;
    void HandleShow() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void ConnectSwitch(forms::TSpeedButton* button, TClickLabel* label,
                       std::function<void(bool)> changed);
    bool OpenUnit();
    // InitExers once, after the menu's first picture or before the first
    // call that needs the exercise windows or the statistics store.
    void CreateExercises();
    bool IsPartOfThisWindow(QObject* object) const;
    void ReadSettings();
    void FirstShowing();
    void ScaleForScreen();
    void Scroll(ScrollDirection direction);
    void ApplyScrollStep(const ScrollStep& step);
    void LoadArrow(forms::TImage* image, std::string_view path);
    void StretchArrow(forms::TImage* arrow);
    void ShowAgain();
    void FillMenuLines();
    void ResetHover();
    void DressSwitches();
    void ShowUnitNotice();
    bool SignalCheckWantedAtStart();
    void ShowHelp();
    void EndProcess();
    void ShowLearner();

    VoxHost& host_;
    ProcessEnder endProcess_;
    SignalTap* signalTap_;
    LauncherSettings settings_;
    MenuScroll scroll_;
    MenuDrag drag_;
    RasHandover ras_;
    std::string learner_;  // none until the teacher chooses one
    bool splashMode_ = true;
    bool unitAccepted_ = false;
    bool exercisesQueued_ = false;
    bool exercisesCreated_ = false;
    bool firstShowingDone_ = false;
    bool handingOver_ = false;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
};

}  // namespace voxmenu
