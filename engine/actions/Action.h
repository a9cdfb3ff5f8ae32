// The base of all timed behaviour: actions run on a node by the ActionManager, once per frame.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }

    // Binds the action to its node and captures its start values.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds of frame time; see advance() for the time it leaves over.
    void step(float dt) { advance(dt); }
    // Called when the action is stopped or done.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Seconds of the action's own time; 0 for instant actions, negative for endless ones.
    virtual double getDuration() const = 0;

    // Advances by dt and returns the part of dt not needed to finish (0 while still running).
    // Sequences use it to carry the rest of a frame into their next part.
    virtual double advance(double dt) = 0;

    // Whether stop() has run; composite actions check it after running a part that may have
    // stopped them (a call-function that stops all actions of its node).
    bool isStopped() const { return stopped_; }

    // Time sums compare with this tolerance, so that 15 frames of 1/60 s complete 0.25 s.
    static constexpr double TIME_EPSILON = 1e-6;

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = INVALID_TAG;
    bool stopped_ = false;
    unsigned long long addedInPass_ = 0;
    bool managed_ = false;
};

// An action with a known duration; instant actions have 0.
class FiniteTimeAction : public Action {};

} // namespace eng
