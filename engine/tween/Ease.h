#pragma once
// Easing curves: how a tween's progress runs over its time. Every family is written once as its
// "In" curve; Out mirrors it (fast start, slow end) and InOut joins the two at the middle.

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,          // overshoot past the ends
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic, // overshoot and ring
};

// The eased progress for linear progress `t`: exactly 0 for t <= 0 and exactly 1 for t >= 1, so a
// tween always lands on its end values; Back and Elastic leave [0, 1] in between.
float EaseAt(Ease ease, float t);

}  // namespace engine
