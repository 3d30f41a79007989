/*
 * Runs a driver installation from a small frameless window by calling a command-line store tool
 * and reading its text output. Construction builds the widgets and arms a timer; when it fires,
 * one handler checks rights and system, lists the store, removes the packages picked from the
 * listing, adds the new one and schedules the close. All of this happens on the GUI thread, so
 * status changes pump the event loop to become visible. Whether Button_Close is hidden is shared
 * state: it decides if the window closes by itself at the end.
 */
#include "Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "SetupSystem.h"
#include "StoreOutput.h"
#include "platform/system/CodePage.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

namespace installer {
namespace {

constexpr const char* kCaption = "Инсталятор драйвера блока";
constexpr const char* kStoreTool = "drvstore";
constexpr const char* kPackageFile = "SiUSBXp.inf";
constexpr int kStartDelayMs = 1000;
constexpr int kCloseDelayMs = 1000;
const QColor kSuccessColor(0, 128, 0);
const QColor kFailureColor(255, 0, 0);

void SetTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

TForm1::TForm1(const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      programDir_(programDir),
      isUserAdmin_(IsUserAdmin) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedWidth(kWidth);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The header pictures stand on white.
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(panelPalette);
    // A child widget does not paint its own Window colour by default; without this the white would
    // not show.
    Panel1->setAutoFillBackground(true);
    // The panel has the full height from the start; while the window is compact, its lower part is
    // simply cut off.
    Panel1->setGeometry(0, 0, kWidth, kHeight);
    CreateHeader();
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(6, kCompactHeight + 2, kWidth - 12, kHeight - kCompactHeight - 8);
    Timer = new QTimer(this);
    // Comes last because it uses Timer, Memo1, Label2 and Button_Close, which must exist by then.
    FormCreate();
}

void TForm1::CreateHeader() {
    Bevel1 = new QFrame(Panel1);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(4, 4, kWidth - 8, kCompactHeight - 8);
    Image1 = Picture("forms\\drvsetup\\Image1.bmp", QRect(12, 11, 64, 64));
    Label1 = new QLabel(QString::fromUtf8("Установка драйвера БОС"), Panel1);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setBold(true);
    titleFont.setPixelSize(14);
    Label1->setFont(titleFont);
    Label1->setGeometry(88, 12, 200, 22);
    Label2 = new QLabel(Panel1);
    Label2->setGeometry(88, 36, 216, 18);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setRange(1, 1000);
    ProgressBar1->setValue(999);
    ProgressBar1->setInvertedAppearance(true);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(88, 60, 200, 12);
    Image2 = Picture("forms\\drvsetup\\Image2.bmp", QRect(kWidth - 24, 60, 12, 12));
    Image2->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so presses on the picture arrive through eventFilter.
    Image2->installEventFilter(this);
    Button_Close = new QPushButton(QString::fromUtf8("Х"), Panel1);
    Button_Close->setGeometry(kWidth - 30, 8, 22, 22);
    connect(Button_Close, &QPushButton::clicked, this, &TForm1::Button_CloseClick);
}

// A picture that fails to load leaves an empty label, so callers always get a valid pointer and
// Image2 still takes presses.
QLabel* TForm1::Picture(const char* file, const QRect& geometry) {
    auto* label = new QLabel(Panel1);
    label->setGeometry(geometry);
    const QPixmap picture(QString::fromStdString(platform::AbsolutePath(file)));
    if (!picture.isNull()) label->setPixmap(picture);
    return label;
}

// Must be called before the start timer fires to have an effect. An empty function would throw
// when Start_Install calls it.
void TForm1::SetAdminCheck(std::function<bool()> check) { isUserAdmin_ = std::move(check); }

void TForm1::FormCreate() {
    Timer->setInterval(kStartDelayMs);
    connect(Timer, &QTimer::timeout, this, &TForm1::Start_Install);
    Timer->start();
    Label2->setText(QStringLiteral("..."));
    Memo1->clear();
    Memo1->hide();
    setFixedHeight(kCompactHeight);
    Button_Close->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres by the full height, not the compact one, so the window is centred once the log
        // is opened.
        move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void TForm1::Button_CloseClick() { close(); }

// Showing Button_Close also stops the window from closing by itself, as CloseWhenDone tests for
// it.
void TForm1::Image2Click() {
    Button_Close->show();
    setFixedHeight(kHeight);
    Memo1->show();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2 && event->type() == QEvent::MouseButtonPress) {
        Image2Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

// The install runs inside a single timer handler, so without pumping events the label would not
// repaint between steps. Pumping also delivers user input, such as a press on Image2, in the
// middle of the install.
void TForm1::SetStatus(const QString& text) {
    QCoreApplication::processEvents();
    Label2->setText(text);
    QCoreApplication::processEvents();
}

// The colour is set first so that SetStatus paints it together with the text. A failure shows
// Button_Close, which keeps the message on screen.
void TForm1::SetResult(const QString& text, bool success) {
    SetTextColor(Label2, success ? kSuccessColor : kFailureColor);
    SetStatus(text);
    if (!success) Button_Close->show();
}

void TForm1::Log(const std::string& utf8) { Memo1->appendPlainText(QString::fromStdString(utf8)); }

// Trailing line breaks are dropped because appendPlainText already starts a new paragraph for each
// call.
void TForm1::LogStoreOutput(const std::string& cp1251) {
    std::string text = platform::Cp1251ToUtf8(cp1251);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    Log(text);
}

// Returns the tool's raw Windows-1251 bytes; callers judge the outcome from this text alone.
std::string TForm1::RunStore(const std::vector<std::string>& args) {
    std::string output;
    RunCommandExt(QDir(programDir_).filePath(kStoreTool).toStdString(), args, output);
    return output;
}

void TForm1::Start_Install() {
    // QTimer repeats, and SetStatus runs the event loop: left running, the timer could start a
    // second install inside this one.
    Timer->stop();
    SetStatus(QString::fromUtf8("Проверка версии ОС..."));
    if (!isUserAdmin_()) {
        platform::ShowMessageBox(kCaption,
                                 "Пожалуйста, запустите программу с правами администратора");
        close();
        return;
    }
    if (!OSVersion().supported) {
        close();
        return;
    }
    if (!FindAndRemoveOldPackages()) return;
    InstallPackage();
    CloseWhenDone();
}

// False when the listing could not be read to its end: nothing more is done.
bool TForm1::FindAndRemoveOldPackages() {
    SetStatus(QString::fromUtf8("Получение списка драйверов..."));
    const std::vector<std::string> lines = SplitLines(RunStore({"-e"}));
    const MakerPackages found = FindMakerPackages(lines);
    // Checked before any removal, so an incomplete listing deletes nothing.
    if (found.missingLine) {
        Log("Не удалось прочитать список драйверов: нет строки " +
            std::to_string(*found.missingLine) + " (всего строк: " + std::to_string(lines.size()) +
            "). Установка прервана.");
        return false;
    }
    Log("Найденные inf драйверов:");
    Log("(Silicon Labs Software, Silicon Laboratories Inc.)");
    for (const std::string& name : found.names) Log(platform::Cp1251ToUtf8(name));
    if (found.names.empty()) {
        Log("Не найдено ни одного драйвер");
        return true;
    }
    SetStatus(QString::fromUtf8("Деинсталляция старых драйверов..."));
    // Names go back in the bytes the tool listed them in; only the log gets them converted. A
    // removal's output is logged but does not stop the install.
    for (const std::string& name : found.names) LogStoreOutput(RunStore({"-f", "-d", name}));
    return true;
}

void TForm1::InstallPackage() {
    SetStatus(QString::fromUtf8("Установка драйвера..."));
    const QString package = QDir(programDir_).filePath(kPackageFile);
    if (!QFileInfo(package).isFile()) {
        SetResult(QString::fromUtf8("Не найден файл SiUSBXp.inf"), false);
        return;
    }
    // The path is one argument of its own: spaces in the folder need no quotes.
    const std::string output = RunStore({"-i", "-a", package.toStdString()});
    LogStoreOutput(output);
    if (InstallSucceeded(output)) {
        installed_ = true;
        SetResult(QString::fromUtf8("Драйвер успешно установлен"), true);
        // The window closes a second later; a terminal keeps the result.
        std::fputs("Драйвер успешно установлен\n", stdout);
        std::fflush(stdout);
    } else {
        SetResult(QString::fromUtf8("Драйвер не установлен"), false);
    }
}

void TForm1::CloseWhenDone() {
    // The button is tested when the timer fires, so opening the log during the delay still keeps
    // the window. Passing this as context drops the call if the form is destroyed first.
    QTimer::singleShot(kCloseDelayMs, this, [this] {
        if (Button_Close->isHidden()) close();
    });
}

}  // namespace installer
