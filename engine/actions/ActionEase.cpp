// Easing curves (Penner).
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace eng {

// Wraps an interval action and bends its progress: the wrapper keeps the time, using the inner
// action's duration, and hands ease(t) to the inner update. The inner action is started and
// stopped along with the wrapper but not advanced by it. A null inner action gives a wrapper of
// duration 0 that moves nothing.
ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner ? float(inner->getDuration()) : 0.f), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_)
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_)
        inner_->update(t >= 1 ? ease(1) : ease(t));
}

RefPtr<EaseBackOut> EaseBackOut::create(ActionInterval* action) {
    return makeRef<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    // Halfway the curve is already past the end: t = 0.5 becomes -0.5, giving 0.25 * 0.35079 + 1,
    // about 1.088.
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

RefPtr<EaseElasticOut> EaseElasticOut::create(ActionInterval* action, float period) {
    return makeRef<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    // This quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0.
    float s = period_ / 4;
    return float(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * std::numbers::pi / period_) + 1);
}

RefPtr<EaseExponentialIn> EaseExponentialIn::create(ActionInterval* action) {
    return makeRef<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const {
    return t <= 0 ? 0.f : float(std::pow(2.0, 10.0 * (t - 1)));
}

RefPtr<EaseExponentialOut> EaseExponentialOut::create(ActionInterval* action) {
    return makeRef<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
    // The formula alone would end at about 0.999 and leave the inner action just short of its end
    // value.
    return t >= 1 ? 1.f : float(1 - std::pow(2.0, -10.0 * t));
}

} // namespace eng
