/*
 * Plays one recording at a time through a sound output that is reopened only when the sample rate
 * changes or the last opening failed. The output reads samples_ while playing, so Play stops it
 * before replacing them.
 */
#include "RecordingPlayback.h"

#include "platform/audio/WaveOut.h"

namespace report {

RecordingPlayback::RecordingPlayback() = default;

// samples_ is destroyed before output_, so playback must end first.
RecordingPlayback::~RecordingPlayback() { Stop(); }

bool RecordingPlayback::Play(std::vector<int16_t> samples, int sampleRate) {
    Stop();
    if (samples.empty() || sampleRate <= 0) return false;
    if (!output_ || rate_ != sampleRate) {
        output_.reset();
        output_ = audio::OpenWaveOut(audio::WaveFormat{sampleRate, 1});
        rate_ = output_ ? sampleRate : 0;
    }
    if (!output_) return false;
    samples_ = std::move(samples);
    return output_->Play(samples_.data(), samples_.size());
}

void RecordingPlayback::Stop() {
    if (output_) output_->Stop();
}

bool RecordingPlayback::IsPlaying() const { return output_ && output_->IsPlaying(); }

std::optional<double> RecordingPlayback::PositionMs() const {
    if (!IsPlaying() || rate_ <= 0) return std::nullopt;
    return static_cast<double>(output_->PlayedFrames()) * 1000.0 / rate_;
}

}  // namespace report
