#pragma once
// A sound: mono samples in [-1, 1] at a sample rate. Clips are immutable once made and shared
// between the sources that play them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate that is not positive.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // From 16-bit samples (full scale 32767).
    static AudioClip FromInt16(std::string name, int sampleRate, const std::vector<std::int16_t>& samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 1; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    float length() const { return float(double(samples_.size()) / sampleRate_); }
    // The samples as 16-bit values, clamped to full scale (what an output device takes).
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
