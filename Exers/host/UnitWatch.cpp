/*
 * Polls the driver on a timer until it reports a lost acquisition, then latches the loss, stops
 * the timer and shows one message.
 */
#include "host/UnitWatch.h"

#include "driver/OrvenaSoundProcessor.h"
#include "platform/system/MessageService.h"
#include "platform/usblink/VirtualUnitControl.h"

namespace vox {

UnitWatch::UnitWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
    timer_.start(kCheckMs);
}

const char* UnitWatch::LostText() {
    return usblink::OpenedUnitIsMicrophone() ? kMicrophoneLost : kLinkLost;
}

void UnitWatch::Check() {
    if (lost_ || ::AcquisitionLost() == 0) return;
    // Latched before the message, so another check returns early.
    lost_ = true;
    timer_.stop();
    platform::ShowMessage(LostText());
}

}  // namespace vox
