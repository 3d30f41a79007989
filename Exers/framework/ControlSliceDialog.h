#pragma once
// Tells the teacher which recording mode the exercise is in after the
// control slice was switched.
#include <QDialog>

class QLabel;
class QPushButton;

class TControlSliceDialog : public QDialog {
    Q_OBJECT
public:
    // state: the control slice is now on.
    explicit TControlSliceDialog(bool state, QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* bOk;
};
