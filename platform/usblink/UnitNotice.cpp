/*
 * Prints each notice at once and also queues it in a mutex-guarded string until the next take.
 */
#include "UnitNotice.h"

#include <iostream>
#include <mutex>

namespace usblink {
namespace {

std::mutex noticeMutex;
std::string pending;

}  // namespace

void AddUnitNotice(const std::string& text) {
    std::cerr << "Орвена-7: " << text << std::endl;
    std::lock_guard lock(noticeMutex);
    if (!pending.empty()) pending += '\n';
    pending += text;
}

std::string TakeUnitNotice() {
    std::lock_guard lock(noticeMutex);
    std::string taken;
    // Swapping under the lock empties the queue, so each notice is handed out once.
    taken.swap(pending);
    return taken;
}

}  // namespace usblink
