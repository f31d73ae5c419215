#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': the sample rate " +
                                    std::to_string(sampleRate_) + " is not positive");
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, const std::vector<std::int16_t>& samples) {
    std::vector<float> f(samples.size());
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](std::int16_t s) { return std::max(-1.0f, float(s) / kFullScale); });
    return AudioClip(std::move(name), sampleRate, std::move(f));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        return std::int16_t(std::lround(c * kFullScale));
    });
    return out;
}

}  // namespace engine
