/*
 * Starts an installed on-screen keyboard as a child process and stops it again, keeping its
 * process record as the only state. IsShown also clears that record once the program has ended by
 * itself, so a later show can start a new one.
 */
#include "TouchKeyboard.h"

#include <QStandardPaths>
#include <QString>
#include <csignal>

#include "platform/system/SystemInfo.h"

namespace report {
namespace {

constexpr const char* kKeyboardPrograms[] = {"onboard", "florence"};
constexpr int kExitWaitMs = 1000;

QString FindKeyboardProgram() {
    for (const char* name : kKeyboardPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            return path;
        }
    }
    return {};
}

}  // namespace

TouchKeyboard::~TouchKeyboard() {
    if (IsShown()) {
        ::kill(process_.pid, SIGTERM);
        platform::WaitForProcess(process_, kExitWaitMs);
    }
}

bool TouchKeyboard::IsShown() {
    // A pid of 0 or below means nothing was started; passing it to kill would signal a process
    // group instead.
    if (process_.pid <= 0) {
        return false;
    }
    // A zero timeout asks without waiting whether the program has ended.
    if (platform::WaitForProcess(process_, 0)) {
        process_ = {};
        return false;
    }
    return true;
}

void TouchKeyboard::ShowTouchKeyboard() {
    if (!platform::IsTablet() || IsShown()) {
        return;
    }
    const QString program = FindKeyboardProgram();
    if (program.isEmpty()) {
        return;
    }
    platform::StartedProcess started;
    if (platform::StartProgram(program.toStdString(), {}, &started)) {
        process_ = started;
    }
}

void TouchKeyboard::HideTouchKeyboard() {
    if (!platform::IsTablet() || !IsShown()) {
        return;
    }
    ::kill(process_.pid, SIGTERM);
    platform::WaitForProcess(process_, kExitWaitMs);
    process_ = {};
}

}  // namespace report
