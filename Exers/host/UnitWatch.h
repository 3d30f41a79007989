#pragma once
// Watches the open unit for an acquisition that ended by itself (a pulled
// cable, a unit that went away): the teacher is told once, and the next
// exercise opens the unit afresh first.
// UI thread only: it looks at the driver from a timer of its own.
#include <QTimer>

namespace vox {

class UnitWatch {
public:
    static constexpr int kCheckMs = 250;
    static constexpr const char* kLinkLost =
        "Связь с блоком обработки сигнала потеряна. Проверьте кабель.";
    static constexpr const char* kMicrophoneLost =
        "Микрофон перестал передавать звук. Проверьте, что он подключён и включён: "
        "в следующем упражнении он будет открыт снова.";
    // The loss of the unit open now, told as the teacher would check it.
    static const char* LostText();

    // Starts watching the unit that has just been opened.
    UnitWatch();
    // No more checks; what was seen stays.
    void Stop() { timer_.stop(); }
    bool Lost() const { return lost_; }

private:
    void Check();

    QTimer timer_;
    bool lost_ = false;
};

}  // namespace vox
