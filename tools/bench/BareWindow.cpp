// bare-window: the smallest full-screen Qt window with a line of text, the
// yardstick the launcher's start-up is compared with.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window("Orvena-7");
    window.setAlignment(Qt::AlignCenter);
    window.showFullScreen();
    return QApplication::exec();
}
