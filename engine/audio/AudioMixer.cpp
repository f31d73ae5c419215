/*
 * Tracks the sounds being played as a list of voices and reports what happens to them to the
 * backend. Play and PlayOneShot add voices through Start, Stop removes them through Drop, and
 * EndFrame advances, wraps, ends or adjusts them. A voice stores a position and the clock time it
 * held at; CatchUp folds the time since then into the position, and must run before a pause flag
 * is set, because Runs is false afterwards. Volume, pitch and loop are read live from the source.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Rounding room when a clip's position reaches its length.
constexpr double kEndEpsilon = 1e-6;

// The product is clamped: volume 0.5 at scale 3 gives 1, not 1.5.
float EffectiveVolume(const AudioSource& s, float scale) {
    return s.mute ? 0.0f : std::clamp(s.volume * scale, 0.0f, 1.0f);
}

// A negative pitch counts as 0, so the voice stands still instead of running backwards.
double Pitch(const AudioSource& s) { return std::max(0.0, double(s.pitch)); }
}  // namespace

AudioMixer::AudioMixer(World& world)
    : System(world, system_order::kAudio), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Both settings are handed over now: SetPaused returns early when the state is unchanged, so a
    // new backend would not hear of a pause already in force.
    backend_->SetMasterVolume(masterVolume_);
    backend_->SetPaused(paused_);
}

SilentAudioBackend* AudioMixer::recorder() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioMixer::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Positions are brought up to date while paused_ is still false, since CatchUp adds nothing
    // once it is true. On resuming, the clocks restart at now, so the held time is not counted.
    if (paused)
        for (Voice& v : voices_) CatchUp(v);
    paused_ = paused;
    if (!paused)
        for (Voice& v : voices_) v.clock = Now();
    backend_->SetPaused(paused_);
}

double AudioMixer::Now() const { return world().time().unscaledTimeAsDouble(); }

// Works out the position at this moment without changing the voice. A looping 2 s clip stored at
// 1.5 s and read 1 s later at pitch 1 gives 2.5, wrapped to 0.5; a voice that does not loop stops
// at the length.
double AudioMixer::LivePosition(const Voice& v) const {
    double p = v.position;
    if (Runs(v) && v.source) p += (Now() - v.clock) * Pitch(*v.source);
    double length = v.clip->length();
    bool loops = !v.oneShot && v.source && v.source->loop;
    if (loops && length > 0) return std::fmod(p, length);
    return std::min(p, length);
}

void AudioMixer::CatchUp(Voice& v) {
    double now = Now();
    if (Runs(v) && v.source) v.position += (now - v.clock) * Pitch(*v.source);
    // The clock moves even for a held voice, so that held time is not added later.
    v.clock = now;
}

// A source has at most one such voice, because Play drops the old one before starting the next.
AudioMixer::Voice* AudioMixer::MainVoice(const AudioSource& source) {
    for (Voice& v : voices_)
        if (!v.oneShot && v.source == &source) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::MainVoice(const AudioSource& source) const {
    return const_cast<AudioMixer*>(this)->MainVoice(source);
}

void AudioMixer::Send(AudioEventKind kind, const Voice& v) {
    // Filled in place: its name strings keep their storage from one event to the next.
    AudioEvent& e = sending_;
    e.time = Now();
    e.kind = kind;
    e.voice = v.id;
    e.clip = v.clip;
    e.clipName = v.clip->name();
    e.position = v.position;
    const AudioSource* s = v.source.get();
    if (s)
        e.source = s->gameObject().name();
    else
        e.source.clear();
    e.volume = s ? EffectiveVolume(*s, v.volumeScale) : 1.0f;
    e.pitch = s ? float(Pitch(*s)) : 1.0f;
    e.loop = s && !v.oneShot && s->loop;
    backend_->Submit(e);
    e.clip.reset();  // the clip is not kept alive by the last event sent
}

void AudioMixer::Start(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale) {
    Voice v{nextVoice_++, Ref<AudioSource>(source), std::move(clip), oneShot, volumeScale};
    v.clock = Now();
    // Remembering what the start event carries keeps EndFrame from sending an Adjust until
    // something differs. The pitch is kept unclamped, as EndFrame compares it that way.
    v.sentVolume = EffectiveVolume(source, volumeScale);
    v.sentPitch = source.pitch;
    voices_.push_back(std::move(v));
    Send(oneShot ? AudioEventKind::OneShot : AudioEventKind::Play, voices_.back());
}

template <class Pick>
void AudioMixer::Drop(AudioSource& source, AudioEventKind kind, Pick pick) {
    // In place, into a kept scratch list: playing a sound each frame allocates nothing.
    std::size_t kept = 0;
    // Kept voices slide down in order: with the second of three dropped, the third moves to slot 1
    // and kept ends at 2. The address check avoids moving a voice onto itself.
    for (Voice& v : voices_) {
        if (v.source == &source && pick(v))
            dropped_.push_back(std::move(v));
        else if (&voices_[kept++] != &v)
            voices_[kept - 1] = std::move(v);
    }
    voices_.erase(voices_.begin() + std::ptrdiff_t(kept), voices_.end());
    for (Voice& v : dropped_) {
        // The event then carries the position at which the voice was dropped.
        CatchUp(v);
        Send(kind, v);
    }
    dropped_.clear();
}

void AudioMixer::Play(AudioSource& source) {
    Drop(source, AudioEventKind::Stop, [](const Voice& v) { return !v.oneShot; });
    // The voice gets its own copy of the clip pointer, so giving the source another clip leaves
    // this playback alone.
    Start(source, source.clip, false, 1.0f);
}

void AudioMixer::PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
    Start(source, std::move(clip), true, volumeScale);
}

void AudioMixer::Stop(AudioSource& source) {
    Drop(source, AudioEventKind::Stop, [](const Voice&) { return true; });
}

void AudioMixer::Pause(AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.source != &source || v.paused) continue;
        // Must come before the flag is set, or the time played since the last update would be
        // lost.
        CatchUp(v);
        v.paused = true;
        Send(AudioEventKind::Pause, v);
    }
}

void AudioMixer::UnPause(AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.source != &source || !v.paused) continue;
        v.paused = false;
        // Paused time since the last update must not count as played.
        v.clock = Now();
        Send(AudioEventKind::Resume, v);
    }
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&source](const Voice& v) { return v.source == &source && !v.paused; });
}

double AudioMixer::Position(const AudioSource& source) const {
    const Voice* v = MainVoice(source);
    return v ? LivePosition(*v) : 0.0;
}

void AudioMixer::Seek(AudioSource& source, double seconds) {
    Voice* v = MainVoice(source);
    if (!v) return;
    // Kept inside the clip: 5 s into a 3 s clip becomes 3, and without looping the voice then ends
    // at the next EndFrame.
    v->position = std::clamp(seconds, 0.0, double(v->clip->length()));
    v->clock = Now();
    Send(AudioEventKind::Seek, *v);
}

void AudioMixer::EndFrame() {
    // The sorting lists are members so a steady frame reuses their room instead of allocating.
    std::vector<Voice>& kept = kept_;
    std::vector<Voice>& ended = ended_;
    std::vector<Voice>& orphaned = orphaned_;
    for (Voice& v : voices_) {
        AudioSource* s = v.source.get();
        if (!s) {
            orphaned.push_back(std::move(v));
            continue;
        }
        CatchUp(v);
        double length = v.clip->length();
        // The length test keeps fmod from dividing by 0, so an empty clip ends even when set to
        // loop.
        if (!v.oneShot && s->loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else if (v.position + kEndEpsilon >= length) {
            v.position = length;
            ended.push_back(std::move(v));
            continue;
        }
        float volume = EffectiveVolume(*s, v.volumeScale);
        if (volume != v.sentVolume || s->pitch != v.sentPitch) {
            v.sentVolume = volume;
            v.sentPitch = s->pitch;
            Send(AudioEventKind::Adjust, v);
        }
        kept.push_back(std::move(v));
    }
    // The new list is in place before the end events go out, so an ended voice is already gone
    // from it when the backend hears of the end.
    voices_.swap(kept);
    kept.clear();
    for (const Voice& v : ended) Send(AudioEventKind::End, v);
    // Sources stop their voices as they go; should one ever be missed, the backend still hears of it.
    for (const Voice& v : orphaned) Send(AudioEventKind::Stop, v);
    ended.clear();
    orphaned.clear();
}

}  // namespace engine
