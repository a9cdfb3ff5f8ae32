// Eases: reshape the progress of an inner interval action (Penner's formulas).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float ease(float t) const = 0;

    explicit ActionEase(ActionInterval* inner);

private:
    RefPtr<ActionInterval> inner_;
};

// Overshoots the end a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(ActionInterval* action);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Springs past the end and rings down; period in units of the action's duration.
class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float ease(float t) const override;

private:
    float period_;
};

class EaseExponentialIn : public ActionEase {
public:
    static RefPtr<EaseExponentialIn> create(ActionInterval* action);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(ActionInterval* action);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

} // namespace eng
