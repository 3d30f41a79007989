#include "BackgroundWait.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

namespace voxmenu {

void WaitInBackground(const std::function<void()>& wait) {
    QEventLoop loop;
    std::thread worker([&] {
        wait();
        // Queued: the loop may not be running yet, and quits once it is.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}

}  // namespace voxmenu
