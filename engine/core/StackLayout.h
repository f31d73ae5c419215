#pragma once
// Arranges an object's children in a row, one `spacing` apart in its local space, in child order:
// child 0 at the origin, child 1 at `spacing`, and so on. A child added or removed takes or
// frees its place by the end of the frame, so a pile grows the moment something joins it.
// With `maxLength` set, a row longer than that shrinks the whole layout (its own local scale)
// until it fits, instead of growing past what its surroundings leave room for.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class StackLayout : public Component {
public:
    // From one child's place to the next, in this object's local units.
    vec3 spacing{0, 1, 0};
    // The longest row shown at full size, from the first child's place to the end of the last
    // one's; 0 lets the row grow without end.
    float maxLength = 0;

    // Places the children now (LateUpdate does it whenever they have changed).
    void Arrange();
    void Awake() override;
    void LateUpdate() override;

private:
    vec3 restScale_{1, 1, 1};
    std::uint64_t arrangedVersion_ = 0;
    bool arranged_ = false;
};

}  // namespace engine
