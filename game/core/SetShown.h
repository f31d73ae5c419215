#pragma once
// Showing and hiding the objects a scene wires to the game, where the scene may have left one out.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

// Shows or hides `obj`; an object the scene left empty (or that is gone) is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace Game
