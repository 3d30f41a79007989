/*
 * Asks the sound server for its sources by turning libpulse's main loop on the calling thread, so
 * the callbacks need no locks. ListServerSources waits for the context to be ready, then sends two
 * queries whose callbacks fill one Listing. The answers may come in either order, because Chosen
 * marks the default and filters only after both are finished. A timeout or a lost connection
 * before that gives nullopt, not a partial list.
 */
#include "ServerSources.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace audio {
namespace {

// A running server answers in milliseconds; a hung one must not hold the
// signal check's window.
constexpr auto kAnswerLimit = std::chrono::seconds(3);

struct Listing {
    std::string defaultSource;
    std::vector<CaptureDevice> devices;
    std::vector<bool> monitors;
    int pending = 0;  // queries not yet answered
    bool failed = false;
};

void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
    auto* listing = static_cast<Listing*>(data);
    if (info && info->default_source_name) listing->defaultSource = info->default_source_name;
    --listing->pending;
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int last, void* data) {
    auto* listing = static_cast<Listing*>(data);
    // The list closes with one extra call that has last set and carries no source: two sources
    // make three calls but lower pending once.
    if (last != 0) {
        --listing->pending;
        return;
    }
    if (!info || !info->name) return;
    listing->devices.push_back(
        {info->name, info->description ? info->description : info->name, false, true});
    // Entry i belongs to devices[i], so the two push_backs must stay paired.
    listing->monitors.push_back(info->monitor_of_sink != PA_INVALID_INDEX);
}

// Runs the loop until `done` or the limit; false when the limit came first.
template <typename Done>
bool RunUntil(pa_mainloop* loop, Done done) {
    // Each call has its own limit, so a server slow both to connect and to answer can hold the
    // caller for about 3 + 3 = 6 seconds.
    const auto limit = std::chrono::steady_clock::now() + kAnswerLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        // Waits at most 50 ms, so that the limit is looked at.
        if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 ||
            pa_mainloop_dispatch(loop) < 0)
            return false;
    }
    return true;
}

std::vector<CaptureDevice> Chosen(Listing& listing) {
    std::vector<CaptureDevice> kept;
    for (size_t i = 0; i < listing.devices.size(); ++i) {
        CaptureDevice& device = listing.devices[i];
        // Must be set before the test below, which keeps a monitor only when it is the default.
        device.isDefault = device.name == listing.defaultSource;
        if (!listing.monitors[i] || device.isDefault) kept.push_back(std::move(device));
    }
    return kept;
}

}  // namespace

std::optional<std::vector<CaptureDevice>> ListServerSources() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return std::nullopt;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Orvena-7");
    std::optional<std::vector<CaptureDevice>> result;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        auto state = [&] { return pa_context_get_state(context); };
        const bool ready = RunUntil(
            loop, [&] { return state() == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state()); });
        // The wait also ends when the connection fails, so ready alone only means that the limit
        // was not reached.
        if (ready && state() == PA_CONTEXT_READY) {
            Listing listing;
            // One for each query below; with a lower count the wait would end before the last
            // answer.
            listing.pending = 2;
            pa_operation_unref(pa_context_get_server_info(context, OnServerInfo, &listing));
            pa_operation_unref(pa_context_get_source_info_list(context, OnSourceInfo, &listing));
            if (RunUntil(loop,
                         [&] { return listing.pending == 0 || state() != PA_CONTEXT_READY; }) &&
                listing.pending == 0)
                result = Chosen(listing);
        }
        pa_context_disconnect(context);
    }
    // The context works through the loop's API, so it is released before the loop is freed.
    if (context) pa_context_unref(context);
    pa_mainloop_free(loop);
    return result;
}

}  // namespace audio
