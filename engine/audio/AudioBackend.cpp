/*
 * Gives audio event kinds readable names as string literals, so the caller has nothing to free.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

const char* ToString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "play";
        case AudioEventKind::OneShot: return "one-shot";
        case AudioEventKind::Stop: return "stop";
        case AudioEventKind::Pause: return "pause";
        case AudioEventKind::Resume: return "resume";
        case AudioEventKind::End: return "end";
        case AudioEventKind::Adjust: return "adjust";
        case AudioEventKind::Seek: return "seek";
    }
    // Reached just by a value outside the enumerators, as each of them returns above.
    return "?";
}

}  // namespace engine
