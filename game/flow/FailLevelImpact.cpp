/*
 * Stages a fatal hit: Strike plays the burst, restarts the dim and card tweens and holds the pace
 * slow, and Beat lets the pace go again. OnDisable undoes whatever is still under way.
 */
#include "game/flow/FailLevelImpact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/flow/RunPace.h"

namespace Game {

void FailLevelImpact::Strike(engine::vec3 point) {
    if (!isActiveAndEnabled()) return;
    if (burst) {
        burst->transform().SetPosition(point);
        burst->Play();
    }
    if (dim) {
        engine::Tween::Kill(*dim);
        // The full alpha is read only once per showing. A second Strike in mid-fade would
        // otherwise take, say, 0.2 of 0.6 as the full value.
        if (!dimFaded_) dimAlpha_ = dim->color.a;
        dimFaded_ = true;
        SetDimAlpha(0);
        engine::Tween::Value(0, dimAlpha_, kBeatSeconds, [this](float a) { SetDimAlpha(a); }).SetTarget(*dim);
    }
    if (card) {
        engine::Transform& t = card->transform();
        engine::Tween::Kill(t);
        t.SetLocalScale({0, 0, 0});
        engine::Tween::Scale(t, 1.0f, kCardSeconds).SetDelay(kBeatSeconds).SetEase(engine::Ease::OutBack);
    }
    if (pace) pace->Hold(*this, kSlowTimeScale);
    // An earlier beat still waiting would release the new hold too soon.
    StopAllCoroutines();
    StartCoroutine(Beat());
}

engine::Routine FailLevelImpact::Beat() {
    // Game seconds: a pause (the exit panel) holds the beat with everything else.
    co_await engine::WaitForSeconds(kBeatSeconds);
    if (pace) pace->Release(*this);
}

void FailLevelImpact::OnDisable() {
    // The screen can close before Beat reaches its own release.
    if (pace) pace->Release(*this);
    if (dim && dimFaded_) {
        engine::Tween::Kill(*dim);
        SetDimAlpha(dimAlpha_);
    }
    dimFaded_ = false;
    if (card) {
        engine::Tween::Kill(card->transform());
        card->transform().SetLocalScale({1, 1, 1});
    }
}

void FailLevelImpact::SetDimAlpha(float alpha) {
    if (dim) dim->color.a = alpha;
}

}  // namespace Game
