#include "game/chain/RotateModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

namespace {
constexpr float kRopeStep = 0.1f;  // seconds between one child lighting up and the next
}  // namespace

RotateModel::RotateModel() {
    RegisterRoutine("Rope", [this] { return Rope(); });
    RegisterMethod("StartFilling", [this] { StartFilling(); });
}

void RotateModel::Update() { transform().Rotate(rotaionAngles * speed * engine::Time::deltaTime()); }

void RotateModel::StartFilling() { StartCoroutine("Rope"); }

engine::Routine RotateModel::Rope() {
    for (;;) {
        // Without children the cycle has no wait in it; give the frame back instead of spinning.
        if (transform().childCount() == 0) co_await engine::NextFrame();
        for (int i = 0; i < transform().childCount(); ++i) {
            transform().GetChild(i).gameObject().SetActive(true);
            co_await engine::WaitForSeconds(kRopeStep);
        }
        for (int i = transform().childCount() - 1; i >= 0; --i)
            transform().GetChild(i).gameObject().SetActive(false);
    }
}

}  // namespace Game
