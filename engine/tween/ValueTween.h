#pragma once
// A tween of a float or vec3 reached through a getter and a setter: positions, scales, axes,
// and plain values handed to a callback.

#include <functional>
#include <utility>

#include "engine/tween/Tweener.h"

namespace engine {

template <class T>
class ValueTween final : public Tweener {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    void Capture() override {
        start_ = get_();
        end_ = relative() ? start_ + to_ : to_;
    }
    // This blend gives the start and end values bit for bit at 0 and 1.
    void Apply(float progress) override { set_(start_ * (1 - progress) + end_ * progress); }
    void NextIncrement() override {
        T change = end_ - start_;
        start_ = end_;
        end_ = end_ + change;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T start_{};
    T end_{};
};

}  // namespace engine
