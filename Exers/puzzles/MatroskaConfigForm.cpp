/*
 * Edits a lesson plan in a working copy and hands it out only once it is accepted. The plan is two
 * arrays indexed by row: one holds exercise numbers, the other tells whether that row takes part.
 * LoadConfig fills the working and the confirmed pair alike; the buttons, check boxes and drags
 * change only the working pair, and Accept copies it over the confirmed one before the dialog
 * closes. Mouse events of the labels pass through eventFilter, which tells a click (select a row)
 * from a drag (move a row). RefreshList brings the controls back in line with the working pair.
 */
#include "MatroskaConfigForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "MatroskaGameForm.h"
#include "framework/FormScaling.h"
#include "framework/GameForm.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/FormRegistry.h"
#include "platform/system/MessageService.h"

namespace {

// Tops of the insertion bars between the rows, in the panel.
constexpr std::array<int, TMatroskaConfigForm::kRows + 1> kMarkerTops = {
    0, 21, 41, 62, 82, 102, 122, 142, 163, 181, 203, 221, 242, 264};
constexpr int kMarkerHeight = 9;
constexpr int kMarkerReach = 5;  // how near the pointer must come to a bar

// Not an owner: the constructor sets it and the destructor clears it, so it never points to a
// destroyed dialog.
TMatroskaConfigForm* current = nullptr;

// Both limits are exclusive, so a bar answers from 4 above its top to 13 below it: bar 1 at 21
// takes heights 17 to 34. The closest bars lie 18 apart (163 and 181), exactly the size of that
// range, so no height belongs to two bars. Keep that spacing when changing the tops, the height or
// the reach.
bool Near(int y, int marker) {
    return kMarkerTops[marker] - kMarkerReach < y &&
           y < kMarkerTops[marker] + kMarkerHeight + kMarkerReach;
}

}  // namespace

// Takes an exercise number from 0 to 12, not a row. ExerciseName uses it as an array index without
// a check.
QString MatroskaRowName(int exercise) {
    // The one name the dialog spells its own way.
    if (exercise == 11) return QStringLiteral("Качелик");
    return TMatroskaGameForm::ExerciseName(exercise);
}

TMatroskaConfigForm::TMatroskaConfigForm() {
    setObjectName(QStringLiteral("MatroskaConfigForm"));
    setWindowTitle(QStringLiteral("Задание"));
    // The controls must exist first: the caption and list updates below write to them.
    BuildControls();
    for (int i = 0; i < kRows; ++i) {
        // Until LoadConfig brings a plan, row i shows exercise i and every row takes part.
        confirmedOrder_[i] = workOrder_[i] = i;
        confirmedEnabled_[i] = workEnabled_[i] = true;
    }
    UpdateToggleCaption();
    RefreshList();
    current = this;
}

// Clears the pointer only if it is still this dialog's; a dialog made later keeps its place.
TMatroskaConfigForm::~TMatroskaConfigForm() {
    if (current == this) current = nullptr;
}

TMatroskaConfigForm* TMatroskaConfigForm::Current() { return current; }

void TMatroskaConfigForm::BuildControls() {
    setFixedSize(480, 360);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(12, 12, 250, 280);
    for (int i = 0; i < kRows; ++i) {
        const int top = kMarkerTops[i] + 4;
        CheckBoxes[i] = new QCheckBox(Panel1);
        CheckBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setGeometry(6, top, 20, 17);
        // The signal also fires when code sets the box, so refreshing_ lets only the user's own
        // clicks through to SetRowEnabled.
        connect(CheckBoxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!refreshing_) SetRowEnabled(i, on);
        });
        Labels[i] = new QLabel(Panel1);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Labels[i]->setGeometry(30, top, 210, 17);
        Labels[i]->setAutoFillBackground(true);
        Labels[i]->setCursor(Qt::OpenHandCursor);
        // Labels do not react to the mouse by themselves; selecting and dragging both happen in
        // eventFilter.
        Labels[i]->installEventFilter(this);
    }
    // One bar more than rows: bar i lies above row i, and the last one below the bottom row. They
    // are made after the labels, so they show in front of them.
    for (int i = 0; i <= kRows; ++i) {
        Shapes[i] = new QFrame(Panel1);
        Shapes[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        Shapes[i]->setGeometry(2, kMarkerTops[i], 246, kMarkerHeight);
        Shapes[i]->setStyleSheet(QStringLiteral("background: #800000; border-radius: 3px;"));
        Shapes[i]->hide();
        Shapes[i]->installEventFilter(this);
    }
    Panel1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("Вверх"), this);
    Button1->setGeometry(276, 20, 190, 28);
    connect(Button1, &QPushButton::clicked, this, [this] { MoveSelectedUp(); });
    Button2 = new QPushButton(QStringLiteral("Вниз"), this);
    Button2->setGeometry(276, 54, 190, 28);
    connect(Button2, &QPushButton::clicked, this, [this] { MoveSelectedDown(); });
    BToggleAll = new QPushButton(this);
    BToggleAll->setGeometry(276, 96, 190, 32);
    connect(BToggleAll, &QPushButton::clicked, this, [this] { ToggleAll(); });
    auto* group = new QGroupBox(QStringLiteral("Предыдущая матрёшка"), this);
    group->setGeometry(276, 146, 190, 84);
    RbStay = new QRadioButton(QStringLiteral("Остаётся"), group);
    RbStay->setGeometry(10, 24, 110, 22);
    RbStay->setChecked(true);
    RbNotStay = new QRadioButton(QStringLiteral("Не остаётся"), group);
    RbNotStay->setGeometry(10, 50, 110, 22);
    CbRemember = new QCheckBox(QStringLiteral("Запомнить задание"), this);
    CbRemember->setGeometry(276, 244, 190, 22);
    BitBtn1 = new QPushButton(QStringLiteral("Принять"), this);
    BitBtn1->setGeometry(12, 314, 140, 32);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Accept(); });
    BitBtn2 = new QPushButton(QStringLiteral("Отменить"), this);
    BitBtn2->setGeometry(170, 314, 140, 32);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    BitBtn3 = new QPushButton(QStringLiteral("Помощь"), this);
    BitBtn3->setGeometry(326, 314, 140, 32);
    connect(BitBtn3, &QPushButton::clicked, this, [] { TGameForm::ShowHelpPage("page_33.html"); });
}

// Both pairs start equal, so a dialog that is cancelled still reports the plan it was given.
void TMatroskaConfigForm::LoadConfig(const Order& order, const Enabled& enabled, bool keep) {
    confirmedOrder_ = workOrder_ = order;
    confirmedEnabled_ = workEnabled_ = enabled;
    keepPrevious_ = keep;
    UpdateToggleCaption();
    RefreshList();
}

// The caption must name what ToggleAll will do next, so both use the same test: one enabled row is
// enough for the button to mean removal.
void TMatroskaConfigForm::UpdateToggleCaption() {
    const bool any =
        std::any_of(workEnabled_.begin(), workEnabled_.end(), [](bool b) { return b; });
    BToggleAll->setText(any ? QStringLiteral("Убрать все упражнения")
                            : QStringLiteral("Включить все упражнения"));
}

void TMatroskaConfigForm::SetLabelColours(int row, const char* window, const char* text) {
    Labels[row]->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; }").arg(window, text));
}

void TMatroskaConfigForm::RefreshList() {
    // setChecked below emits toggled for each box that changes; the flag keeps those signals from
    // being taken for edits.
    refreshing_ = true;
    for (int i = 0; i < kRows; ++i) {
        SetLabelColours(i, "palette(window)", "palette(window-text)");
        Labels[i]->setText(MatroskaRowName(workOrder_[i]));
        CheckBoxes[i]->setChecked(workEnabled_[i]);
    }
    refreshing_ = false;
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    // The first row cannot go up nor the last one down, and with nothing selected both buttons
    // stay off.
    if (selectedRow_ >= 0) {
        SetLabelColours(selectedRow_, "palette(highlight)", "palette(highlighted-text)");
        Button1->setEnabled(selectedRow_ > 0);
        Button2->setEnabled(selectedRow_ < kRows - 1);
    }
}

void TMatroskaConfigForm::ClickLabel(int row) {
    // A click on the selected row clears the selection.
    selectedRow_ = selectedRow_ == row ? -1 : row;
    RefreshList();
}

// The flag travels with its exercise. Swapping the order alone would switch a different exercise
// on or off.
void TMatroskaConfigForm::SwapRows(int a, int b) {
    std::swap(workOrder_[a], workOrder_[b]);
    std::swap(workEnabled_[a], workEnabled_[b]);
}

void TMatroskaConfigForm::MoveSelectedUp() {
    // Covers the top row and also -1, no selection.
    if (selectedRow_ <= 0) return;
    SwapRows(selectedRow_, selectedRow_ - 1);
    // The selection follows the moved exercise, so repeated clicks carry it further.
    --selectedRow_;
    RefreshList();
}

void TMatroskaConfigForm::MoveSelectedDown() {
    if (selectedRow_ < 0 || selectedRow_ >= kRows - 1) return;
    SwapRows(selectedRow_, selectedRow_ + 1);
    ++selectedRow_;
    RefreshList();
}

void TMatroskaConfigForm::SetRowEnabled(int row, bool on) {
    workEnabled_[row] = on;
    // The box already agrees when the user clicked it; it differs when ToggleAll makes the change.
    if (CheckBoxes[row]->isChecked() != on) {
        refreshing_ = true;
        CheckBoxes[row]->setChecked(on);
        refreshing_ = false;
    }
    UpdateToggleCaption();
}

void TMatroskaConfigForm::ToggleAll() {
    // Taken once before the loop, because SetRowEnabled changes the flags being tested. With 1 of
    // 13 rows on, the first click switches all off and the next switches all on.
    const bool any =
        std::any_of(workEnabled_.begin(), workEnabled_.end(), [](bool b) { return b; });
    for (int i = 0; i < kRows; ++i) SetRowEnabled(i, !any);
}

// Skips the bars directly above and below row r, since a drop there leaves the order as it is: for
// row 3 these are bars 3 and 4.
int TMatroskaConfigForm::MarkerAt(int y, int r) const {
    for (int i = 0; i <= kRows; ++i)
        if (Near(y, i) && i != r && i != r + 1) return i;
    return -1;
}

void TMatroskaConfigForm::DropRow(int r, int marker) {
    if (marker < 0 || marker == r || marker == r + 1) return;
    // Bars are counted with the row still in its place, so a target further down moves up by one
    // once the row is taken out. Row 2 dropped on bar 5 ends as row 4, and rows 3 and 4 become 2
    // and 3. Row 5 dropped on bar 2 ends as row 2, and rows 2 to 4 become 3 to 5.
    const int to = marker < r ? marker : marker - 1;
    const int exercise = workOrder_[r];
    const bool on = workEnabled_[r];
    if (to < r) {
        // Runs from the gap toward the target, so each entry is copied before it is overwritten.
        for (int i = r; i > to; --i) {
            workOrder_[i] = workOrder_[i - 1];
            workEnabled_[i] = workEnabled_[i - 1];
        }
    } else {
        for (int i = r; i < to; ++i) {
            workOrder_[i] = workOrder_[i + 1];
            workEnabled_[i] = workEnabled_[i + 1];
        }
    }
    workOrder_[to] = exercise;
    workEnabled_[to] = on;
    RefreshList();
}

bool TMatroskaConfigForm::Accept() {
    if (std::none_of(workEnabled_.begin(), workEnabled_.end(), [](bool b) { return b; })) {
        platform::ShowMessage("Нужно выбрать хотя бы одно упражнение!");
        return false;
    }
    keepPrevious_ = RbStay->isChecked();
    // Copied before accept(), which ends exec(): the caller reads the confirmed values right after
    // it.
    confirmedOrder_ = workOrder_;
    confirmedEnabled_ = workEnabled_;
    accept();
    return true;
}

void TMatroskaConfigForm::showEvent(QShowEvent* event) {
    vox::ScaleDialog(this, dialogScale_);
    // A label with a style sheet keeps the font it had; it follows the dialog's here.
    for (QLabel* label : Labels) label->setFont(font());
    QDialog::showEvent(event);
}

// Both buttons that close the dialog come through here. The dialog is reused, so a drag or
// selection left over must not appear at the next showing.
void TMatroskaConfigForm::done(int result) {
    EndDrag();
    selectedRow_ = -1;
    RefreshList();
    QDialog::done(result);
}

// --- Dragging a label onto a bar ---

void TMatroskaConfigForm::ShowMarkers(int y) {
    // For -1 no index matches and all bars are hidden.
    const int shown = MarkerAt(y, dragRow_);
    for (int i = 0; i <= kRows; ++i) Shapes[i]->setVisible(i == shown);
}

void TMatroskaConfigForm::EndDrag() {
    // Puts back the plain colours even if this row is the selected one; RefreshList restores the
    // highlight.
    if (dragRow_ >= 0) SetLabelColours(dragRow_, "palette(window)", "palette(window-text)");
    dragRow_ = -1;
    pressRow_ = -1;
    for (QFrame* shape : Shapes) shape->hide();
}

bool TMatroskaConfigForm::eventFilter(QObject* watched, QEvent* event) {
    const auto* label = qobject_cast<QLabel*>(watched);
    // A label outside Labels would give kRows, hence the upper limit in the press case.
    const int row =
        label ? static_cast<int>(std::find(Labels.begin(), Labels.end(), label) - Labels.begin())
              : -1;
    // Only mouse events are ours; anything else (paint, enter, ...) goes on.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QDialog::eventFilter(watched, event);
    // After a press Qt keeps sending the moves to the same label, in its own coordinates; the bars
    // are compared in the panel's.
    auto panelY = [&] {
        return static_cast<QWidget*>(watched)->mapTo(Panel1, mouse->position().toPoint()).y();
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (row >= 0 && row < kRows && mouse->button() == Qt::LeftButton) {
                pressRow_ = row;
                pressY_ = panelY();
                return true;
            }
            break;
        case QEvent::MouseMove:
            // A move of up to 4 pixels still counts as a click, so a slightly unsteady hand
            // selects instead of dragging.
            if (pressRow_ >= 0 && dragRow_ < 0 && std::abs(panelY() - pressY_) > 4) {
                dragRow_ = pressRow_;
                SetLabelColours(dragRow_, "#800000", "white");
            }
            // Not an else: the move that starts the drag already shows its bar.
            if (dragRow_ >= 0) {
                ShowMarkers(panelY());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (dragRow_ >= 0) {
                const int y = panelY();
                // Saved because EndDrag resets dragRow_ before DropRow needs it.
                const int r = dragRow_;
                int marker = -1;
                // The dragged row's own two bars can be found here too; DropRow ignores them.
                for (int i = 0; i <= kRows && marker < 0; ++i)
                    if (Near(y, i)) marker = i;
                EndDrag();
                DropRow(r, marker);
                if (marker < 0) RefreshList();
                return true;
            }
            if (pressRow_ >= 0) {
                const int clicked = pressRow_;
                pressRow_ = -1;
                ClickLabel(clicked);
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Lets the dialog be created and shown by its class name.
static const forms::FormRegistration kMatroskaConfigRegistration(
    "TMatroskaConfigForm", [] { return static_cast<QWidget*>(new TMatroskaConfigForm()); },
    [](QWidget* form) {
        form->show();
        return true;
    });

// Created by InitExers with the exercises, for them to open.
ORVENA_REGISTER_LESSON_DIALOG(MatroskaConfigForm, 34);
