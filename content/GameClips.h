#pragma once
// The gameplay sounds, synthesised once per process: clips are immutable, so every scene copy and
// every test shares the same samples.

#include "engine/audio/AudioClip.h"

namespace Game {

struct GameClips {
    engine::AudioClipPtr s_buttonClick;    // a short click
    engine::AudioClipPtr s_knifeCut;       // a noise slash
    engine::AudioClipPtr s_stackAdd;       // a rising blip
    engine::AudioClipPtr s_levelComplete;  // a major arpeggio
    engine::AudioClipPtr s_levelFail;      // falling tones
    engine::AudioClipPtr s_music;          // a short tune that loops
    engine::AudioClipPtr s_chewingSound;   // low, crunchy noise
    engine::AudioClipPtr s_pass;           // a whoosh
    engine::AudioClipPtr s_fry;            // a sizzle
    engine::AudioClipPtr s_thief;          // a sneaky two-note figure
};

// The clips, made on first use.
const GameClips& GetGameClips();

}  // namespace Game
