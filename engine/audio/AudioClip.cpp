/*
 * Holds a sound's samples and converts them between floats and 16-bit values. Both constructors
 * pass through the rate check; ready samples are stored at once, while a generator waits for the
 * first samples() call, which ToInt16 also goes through. The sample count is fixed at
 * construction, so timing needs no samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, samples.size(), nullptr) {
    samples_ = std::move(samples);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(sampleCount), make_(std::move(make)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': the sample rate " +
                                    std::to_string(sampleRate_) + " is not positive");
}

const std::vector<float>& AudioClip::samples() const {
    // If make_ throws, call_once leaves the flag unset and the next read tries again. After a
    // success make_ is dropped, which frees what it captured.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
    });
    return samples_;
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, const std::vector<std::int16_t>& samples) {
    std::vector<float> f(samples.size());
    // -32768 / 32767 falls just below -1, so it is raised to -1.
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](std::int16_t s) { return std::max(-1.0f, float(s) / kFullScale); });
    return AudioClip(std::move(name), sampleRate, std::move(f));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& in = samples();
    std::vector<std::int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float s) {
        // clamp would let a NaN through to lround, so it becomes silence first.
        float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        return std::int16_t(std::lround(c * kFullScale));
    });
    return out;
}

}  // namespace engine
