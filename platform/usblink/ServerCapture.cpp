/*
 * Records from a PulseAudio source on a threaded mainloop and hands the frames to a callback. Open
 * starts the loop and waits while the callbacks move it along: a ready context leads to a record
 * stream, a ready stream marks the start as Recording, and readable data goes to the deliver
 * function. Once Open has succeeded, a lost stream or context is dropped and a timer tries again.
 * The mainloop lock guards the handles and plain flags; the atomics carry state to threads that
 * don't hold it.
 */
#include "ServerCapture.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <thread>

#include "UnitNotice.h"

namespace usblink {
namespace {

// A server's first answer may take a few seconds on a busy desktop.
constexpr auto kStartLimit = std::chrono::seconds(8);
constexpr pa_usec_t kRetryUsec = 500000;
// Small fragments: the first values come at once and the level follows the voice.
constexpr pa_usec_t kFragmentUsec = 20000;

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ServerCapture* Self(void* data) { return static_cast<ServerCapture*>(data); }

void ContextStateThunk(pa_context*, void* data) { Self(data)->OnContextState(); }
void StreamStateThunk(pa_stream*, void* data) { Self(data)->OnStreamState(); }
void ReadThunk(pa_stream*, size_t bytes, void* data) { Self(data)->OnReadable(bytes); }
// The timer fires once: its event is freed here and OnRetry clears retry_, so the destructor can't
// free it a second time.
void RetryThunk(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* data) {
    api->time_free(event);
    Self(data)->OnRetry();
}

std::string Quoted(const std::string& description) { return "«" + description + "»"; }

}  // namespace

ServerCapture::ServerCapture(std::string source, std::string description, Deliver deliver)
    : source_(std::move(source)),
      description_(std::move(description)),
      deliver_(std::move(deliver)) {}

// Blocks the caller for up to kStartLimit. On any failure the unique_ptr destroys the half-built
// object, and the destructor copes with a missing loop, stream or context.
std::unique_ptr<ServerCapture> ServerCapture::Open(const std::string& source,
                                                   const std::string& description, Deliver deliver,
                                                   std::string* error) {
    std::unique_ptr<ServerCapture> capture(
        new ServerCapture(source, description, std::move(deliver)));
    capture->loop_ = pa_threaded_mainloop_new();
    if (!capture->loop_) {
        *error = "Не удалось запустить звуковую подсистему для микрофона";
        return nullptr;
    }
    // Held across the connect and the loop's start, so no callback runs on the new thread before
    // both are done.
    pa_threaded_mainloop_lock(capture->loop_);
    capture->ConnectContext();
    const bool started = pa_threaded_mainloop_start(capture->loop_) >= 0;
    pa_threaded_mainloop_unlock(capture->loop_);
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (started && capture->start_.load(std::memory_order_acquire) == Start::Pending &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read again under the lock, because the start may have succeeded just after the wait gave up.
    // The callbacks read following_, so it changes only while they are shut out.
    pa_threaded_mainloop_lock(capture->loop_);
    const Start start = capture->start_.load(std::memory_order_acquire);
    if (start == Start::Recording) capture->following_ = true;
    pa_threaded_mainloop_unlock(capture->loop_);
    if (start == Start::Recording) return capture;
    *error = start == Start::Failed
                 ? capture->startError_
                 : "Звуковой сервер не ответил на запрос записи с микрофона " + Quoted(description);
    return nullptr;
}

ServerCapture::~ServerCapture() {
    if (!loop_) return;
    pa_threaded_mainloop_lock(loop_);
    stopping_ = true;
    if (retry_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(retry_);
        retry_ = nullptr;
    }
    // The stream goes before the context it was made on.
    DropStream();
    DropContext();
    // Released before the stop, which waits for the loop's thread to end; that thread may need the
    // lock to get there.
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

// If no context can be made, the start stays Pending and the retry may still succeed within Open's
// wait. A connect refused at once is passed to OnContextState by hand; if the callback has already
// dealt with it, context_ is null and the call does nothing.
void ServerCapture::ConnectContext() {
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Orvena-7");
    if (!context_) return RetryLater();
    pa_context_set_state_callback(context_, ContextStateThunk, this);
    // Never starts a server: a desktop without one is served by ALSA.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        OnContextState();
}

void ServerCapture::ConnectStream() {
    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(kRate), kChannels};
    stream_ = pa_stream_new(context_, "Орвена-7: микрофон", &sampleFormat, nullptr);
    if (!stream_) return RetryLater();
    pa_stream_set_state_callback(stream_, StreamStateThunk, this);
    pa_stream_set_read_callback(stream_, ReadThunk, this);
    pa_buffer_attr buffer{};
    // The largest value leaves the buffer's maximum length to the server.
    buffer.maxlength = static_cast<uint32_t>(-1);
    // 20 ms at 48000 Hz is 960 frames of two 4-byte floats, so 7680 bytes.
    buffer.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kFragmentUsec, &sampleFormat));
    // A chosen source is followed, not swapped for another when it goes.
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                (source_.empty() ? 0 : PA_STREAM_DONT_MOVE));
    if (pa_stream_connect_record(stream_, source_.empty() ? nullptr : source_.c_str(), &buffer,
                                 flags) < 0)
        OnStreamState();
}

void ServerCapture::DropStream() {
    if (!stream_) return;
    // Callbacks are detached first, so the disconnect's own state change can't re-enter
    // OnStreamState.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void ServerCapture::DropContext() {
    if (!context_) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void ServerCapture::OnContextState() {
    if (stopping_ || !context_) return;
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) {
        if (!stream_) ConnectStream();
        return;
    }
    if (PA_CONTEXT_IS_GOOD(state)) return;  // still connecting
    // Only a first attempt records an error. The text is written before the release store, so Open
    // can read it once it sees Failed.
    if (!following_ && start_.load() == Start::Pending) {
        startError_ = "Звуковой сервер не отвечает";
        start_.store(Start::Failed, std::memory_order_release);
    }
    // One loss may reach both state handlers. The second finds stream_ null, recording_ false and
    // a retry already set, so nothing is done twice.
    DropStream();
    DropContext();
    Interrupted();
    if (following_) RetryLater();
}

void ServerCapture::OnStreamState() {
    if (stopping_ || !stream_) return;
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY) {
        // Cleared before recording_ is set, and start_ comes last, so Open returns with
        // Recording() already in force unless the stream has been lost again.
        interruptedAtNs_.store(0, std::memory_order_release);
        recording_.store(true, std::memory_order_release);
        start_.store(Start::Recording, std::memory_order_release);
        return;
    }
    if (PA_STREAM_IS_GOOD(state)) return;  // still connecting
    if (!following_ && start_.load() == Start::Pending) {
        // context_ is valid here, since it is dropped only after the stream.
        startError_ = pa_context_errno(context_) == PA_ERR_NOENTITY
                          ? "Микрофон \"" + description_ + "\" не найден"
                          : "Не удалось открыть микрофон \"" + description_ +
                                "\": " + pa_strerror(pa_context_errno(context_));
        start_.store(Start::Failed, std::memory_order_release);
    }
    // The context is kept, so the retry needs only a new stream.
    DropStream();
    Interrupted();
    if (following_) RetryLater();
}

void ServerCapture::OnReadable(size_t) {
    const void* data = nullptr;
    size_t bytes = 0;
    while (stream_ && pa_stream_readable_size(stream_) > 0) {
        // Zero bytes means an empty buffer, which must not be dropped. A hole has a null pointer
        // but a size, and does need the drop below.
        if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0) return;
        // A hole (data null) is what the server lost; the resampler closes over it.
        if (data) deliver_(static_cast<const float*>(data), bytes / (sizeof(float) * kChannels));
        pa_stream_drop(stream_);
    }
}

void ServerCapture::OnRetry() {
    // Cleared first, or a connect that fails at once could not set the next timer: RetryLater does
    // nothing while retry_ is set.
    retry_ = nullptr;
    if (stopping_) return;
    if (!context_) {
        ConnectContext();
    } else if (pa_context_get_state(context_) == PA_CONTEXT_READY && !stream_) {
        ConnectStream();
    }
}

void ServerCapture::Interrupted() {
    // The exchange lets through only the change from recording to not recording. Failed tries
    // leave recording_ false, so the time of the original loss stands.
    if (!recording_.exchange(false, std::memory_order_acq_rel)) return;
    interruptedAtNs_.store(SteadyNs(), std::memory_order_release);
    // Once for each interruption, however many tries it takes to come back.
    AddUnitNotice("Запись с микрофона " + Quoted(description_) +
                  " прервалась: микрофон отключён или звуковая система перезапущена. Запись "
                  "продолжится, как только он снова будет доступен.");
}

void ServerCapture::RetryLater() {
    if (retry_ || stopping_) return;
    struct timeval at {};
    pa_timeval_add(pa_gettimeofday(&at), kRetryUsec);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    retry_ = api->time_new(api, &at, RetryThunk, this);
}

}  // namespace usblink
