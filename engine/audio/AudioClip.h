#pragma once
// A sound: mono samples in [-1, 1] at a sample rate. Clips are immutable once made and shared
// between the sources that play them. A clip made in code may hold off making its samples until
// something reads them: mixing and timing need only the length, so a run that never sends a clip
// to a speaker never pays for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate that is not positive.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `sampleCount` samples that `make` gives on the first read of samples().
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::function<std::vector<float>()> make);
    // From 16-bit samples (full scale 32767).
    static AudioClip FromInt16(std::string name, int sampleRate, const std::vector<std::int16_t>& samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 1; }
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return sampleCount_; }
    // Seconds.
    float length() const { return float(double(sampleCount_) / sampleRate_); }
    // The samples as 16-bit values, clamped to full scale (what an output device takes).
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_;
    std::size_t sampleCount_;
    mutable std::vector<float> samples_;
    // Set while the samples are still to be made; the flag lets any thread read them first.
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
