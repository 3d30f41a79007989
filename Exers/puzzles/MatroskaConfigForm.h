#pragma once
// "Задание": the teacher picks which of the thirteen exercises of the nesting
// dolls take part, in which order, and whether the previous doll stays. Rows
// move with "Вверх" / "Вниз" or by dragging a label onto the bar between two
// rows. Created once and kept, so the radio buttons keep their state. UI
// thread only.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TMatroskaConfigForm : public QDialog {
public:
    static constexpr int kRows = 13;
    using Order = std::array<int, kRows>;
    using Enabled = std::array<bool, kRows>;

    TMatroskaConfigForm();
    ~TMatroskaConfigForm() override;

    // The one dialog of the lesson (the last made), or null.
    static TMatroskaConfigForm* Current();

    // The order, enabled flags and keep flag to edit.
    void LoadConfig(const Order& order, const Enabled& enabled, bool keep);
    void RefreshList();

    // Row operations, as the controls do them.
    void ClickLabel(int row);
    void MoveSelectedUp();
    void MoveSelectedDown();
    void SetRowEnabled(int row, bool on);
    void ToggleAll();
    // The marker a dragged row r shows at panel height y, or -1.
    int MarkerAt(int y, int r) const;
    // Row r dropped on marker i.
    void DropRow(int r, int marker);
    // "Принять": false (and the message) while no row is enabled.
    bool Accept();

    const Order& confirmedOrder() const { return confirmedOrder_; }
    const Enabled& confirmedEnabled() const { return confirmedEnabled_; }
    bool keepPrevious() const { return keepPrevious_; }
    const Order& workOrder() const { return workOrder_; }
    const Enabled& workEnabled() const { return workEnabled_; }
    int selectedRow() const { return selectedRow_; }

    // Published controls (designer names).
    QFrame* Panel1;
    std::array<QCheckBox*, kRows> CheckBoxes;
    std::array<QLabel*, kRows> Labels;
    std::array<QFrame*, kRows + 1> Shapes;
    QPushButton* Button1;  // "Вверх"
    QPushButton* Button2;  // "Вниз"
    QPushButton* BToggleAll;
    QRadioButton* RbStay;
    QRadioButton* RbNotStay;
    QCheckBox* CbRemember;  // "Запомнить задание": later showings start from this plan
    QPushButton* BitBtn1;  // "Принять"
    QPushButton* BitBtn2;  // "Отменить"
    QPushButton* BitBtn3;  // "Помощь"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    // Grown with the screen, as the other dialogs.
    void showEvent(QShowEvent* event) override;

private:
    double dialogScale_ = 1.0;  // as vox::ScaleDialog left it
    void BuildControls();
    void UpdateToggleCaption();
    void SwapRows(int a, int b);
    void ShowMarkers(int y);
    void EndDrag();
    void SetLabelColours(int row, const char* window, const char* text);

    Order confirmedOrder_{};
    Enabled confirmedEnabled_{};
    Order workOrder_{};
    Enabled workEnabled_{};
    bool keepPrevious_ = true;
    int selectedRow_ = -1;
    int dragRow_ = -1;   // the row being dragged, -1 for none
    int pressRow_ = -1;  // the row a press started on
    int pressY_ = 0;
    bool refreshing_ = false;
};

// The names the dialog shows (exercise 11 reads "Качелик" here).
QString MatroskaRowName(int exercise);
