/*
 * Forwards the static clock calls to the TimeState of whichever world is current at that moment,
 * keeping no copy.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime(); }
float Time::time() { return World::Current().time().time(); }
float Time::unscaledTime() { return World::Current().time().unscaledTime(); }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
float Time::realtimeSinceStartup() { return World::Current().time().realtimeSinceStartup(); }
float Time::timeScale() { return World::Current().time().timeScale; }
// Stores the value as given, without clamping; timeScale() reads the same field, so it returns the
// new value at once.
void Time::SetTimeScale(float s) { World::Current().time().timeScale = s; }
std::int64_t Time::frameCount() { return World::Current().time().frameCount(); }

}  // namespace engine
