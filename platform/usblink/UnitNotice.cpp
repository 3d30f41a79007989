#include "UnitNotice.h"

#include <iostream>
#include <mutex>

namespace usblink {
namespace {

std::mutex noticeMutex;
std::string pending;

bool Pending(const std::string& text) {
    for (size_t at = 0; (at = pending.find(text, at)) != std::string::npos; at += text.size()) {
        const size_t end = at + text.size();
        if ((at == 0 || pending[at - 1] == '\n') && (end == pending.size() || pending[end] == '\n'))
            return true;
    }
    return false;
}

}  // namespace

void AddUnitNotice(const std::string& text) {
    std::cerr << "Орвена-7: " << text << std::endl;
    std::lock_guard lock(noticeMutex);
    // The unit is asked for several times while it opens; the reason is told once.
    if (Pending(text)) return;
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
