#pragma once
// drvsetup's window: removes the maker's old packages from the driver store
// and installs the unit's package from the program folder, one second after
// it opens, showing the steps in a status line and a log that opens from the
// small picture at the header's right edge. UI thread only.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace installer {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 454;
    static constexpr int kCompactHeight = 87;

    // programDir holds drvsetup, the store tool and the package file.
    explicit TForm1(const QString& programDir, QWidget* parent = nullptr);

    // Tests stand in for the administrator check.
    void SetAdminCheck(std::function<bool()> check);
    // The program's exit status: 0 only once the unit's package is installed,
    // so a caller (pkexec, a script) can tell a refusal or a failure.
    int ExitStatus() const { return installed_ ? 0 : 1; }

    QFrame* Panel1;
    QFrame* Bevel1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QLabel* Image2;
    QPushButton* Button_Close;
    QPlainTextEdit* Memo1;
    QTimer* Timer;

signals:
    void closed();

public slots:
    void Button_CloseClick();
    void Image2Click();
    void Start_Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void CreateHeader();
    void SetStatus(const QString& text);
    void SetResult(const QString& text, bool success);
    void Log(const std::string& utf8);
    void LogStoreOutput(const std::string& cp1251);
    std::string RunStore(const std::vector<std::string>& args);
    bool FindAndRemoveOldPackages();
    void InstallPackage();
    void CloseWhenDone();
    QLabel* Picture(const char* file, const QRect& geometry);

    QString programDir_;
    std::function<bool()> isUserAdmin_;
    bool installed_ = false;
};

}  // namespace installer
