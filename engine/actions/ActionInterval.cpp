// Interval actions and their compositions.
#include "engine/actions/ActionInterval.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Turns frame time into progress and builds moves, scales, fades, tints and compositions on it.
// ActionInterval::advance adds up dt and calls update with a fraction of the duration; the
// concrete actions set the node from start values captured in startWithTarget, so an action has to
// be started before it is advanced. Sequence, Spawn and the repeats hold references to their parts
// and drive them by start, advance, isDone and stop. After running a part, each of them checks
// whether that part has stopped it.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::advance(double dt) {
    if (done_)
        return dt;
    elapsed_ += dt;
    // With a duration of 0.25 and 0.24 elapsed, a dt of 0.03 makes 0.27: update gets exactly 1 and
    // 0.02 is returned for the next part. A duration of 0 also finishes here, so the division
    // below never sees zero.
    if (elapsed_ + TIME_EPSILON >= duration_) {
        done_ = true;
        // Finishing within the tolerance can leave the sum just under the duration; the clamp
        // keeps the leftover from going negative.
        double left = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        update(1);
        return left;
    }
    update(float(elapsed_ / duration_));
    return 0;
}

// --- move ---------------------------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return makeRef<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    // Whatever moved the node since the last step moves the path with it.
    Vec2 current = target_->getPosition();
    // If the last step left the node at 10 and something else put it at 15, the start shifts by 5
    // and so do the later positions. This lets two moves on one node add up.
    startPosition_ += current - previousPosition_;
    Vec2 next = startPosition_ + delta_ * t;
    target_->setPosition(next);
    previousPosition_ = next;
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return makeRef<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The delta is worked out from where the node stands now, so the same MoveTo can be started
    // again from another place. As update is inherited, an outside move during the run shifts the
    // landing point as well.
    delta_ = end_ - target->getPosition();
}

// --- scale --------------------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return makeRef<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    if (t >= 1) { // land exactly on the end value
        target_->setScaleX(startX_ + deltaX_);
        target_->setScaleY(startY_ + deltaY_);
        return;
    }
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return makeRef<ScaleBy>(duration, scale, scale);
}
RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return makeRef<ScaleBy>(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end values are factors here: from scale 2 with factor 1.5 the delta is 2 * 1.5 - 2 = 1,
    // so the node ends at 3. This must follow the base call, which captures the start and sets
    // other deltas.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- fade and tint ------------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}
RefPtr<FadeIn> FadeIn::create(float duration) {
    return makeRef<FadeIn>(duration);
}
RefPtr<FadeOut> FadeOut::create(float duration) {
    return makeRef<FadeOut>(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    float value = float(from_) + (float(to_) - float(from_)) * t;
    // The cast drops the fraction, so halfway from 0 to 255 gives 127. The clamp matters when an
    // ease such as EaseBackOut passes a progress above 1, which could leave the range of a byte.
    target_->setOpacity(std::uint8_t(std::clamp(value, 0.f, 255.f)));
}

RefPtr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return makeRef<TintTo>(duration, Color3B(r, g, b));
}
RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) {
    return makeRef<TintTo>(duration, color);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_)
        return;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return std::uint8_t(std::clamp(float(a) + (float(b) - float(a)) * t, 0.f, 255.f));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

// --- sequence -----------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto seq = makeRef<Sequence>();
    for (FiniteTimeAction* a : actions) {
        // Null entries are dropped; a sequence left empty returns all of dt from advance.
        if (a)
            seq->actions_.push_back(RefPtr<FiniteTimeAction>(a));
    }
    return seq;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Parts are started only when their turn comes, so each captures its start values after the
    // earlier parts have done their work.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier parts were stopped as they finished and later ones have not started, so only the
    // running part is told.
    if (current_ < actions_.size() && currentStarted_ && !actions_[current_]->isStopped())
        actions_[current_]->stop();
    FiniteTimeAction::stop();
}

double Sequence::getDuration() const {
    double sum = 0;
    for (auto& a : actions_)
        sum += std::max(0.0, a->getDuration());
    return sum;
}

double Sequence::advance(double dt) {
    // A part may cause the last outside reference to be dropped, for example by removing the node;
    // this one keeps the members valid until the return.
    RefPtr<Sequence> keep(this);
    double left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // If 0.05 s comes in and a delay needs only 0.02, the remaining 0.03 goes to the next part
        // within the same frame, so long chains do not fall behind.
        left = part->advance(left);
        // A part may have stopped the whole sequence (stopAllActions from a call).
        if (isStopped())
            return 0;
        if (!part->isDone())
            return 0;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
    return left;
}

// --- spawn --------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto spawn = makeRef<Spawn>();
    for (FiniteTimeAction* a : actions) {
        if (a)
            spawn->actions_.push_back(RefPtr<FiniteTimeAction>(a));
    }
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Before the first start finished_ is empty, so the size check also keeps parts that were
        // never started from being stopped.
        if (i < finished_.size() && !finished_[i])
            actions_[i]->stop();
    }
    FiniteTimeAction::stop();
}

bool Spawn::isDone() const {
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        if (!finished_[i])
            return false;
    }
    return true;
}

double Spawn::getDuration() const {
    double longest = 0;
    for (auto& a : actions_)
        longest = std::max(longest, a->getDuration());
    return longest;
}

double Spawn::advance(double dt) {
    RefPtr<Spawn> keep(this);
    double left = dt;
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        double partLeft = actions_[i]->advance(dt);
        if (isStopped())
            return 0;
        if (actions_[i]->isDone()) {
            finished_[i] = true;
            actions_[i]->stop();
            // The parts run side by side and each gets the full dt, so the last to finish decides:
            // leftovers of 0.03 and 0.01 in one frame give 0.01.
            left = std::min(left, partLeft);
        } else {
            all = false;
        }
    }
    return all ? left : 0;
}

// --- repeat -------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto repeat = makeRef<Repeat>();
    repeat->inner_ = action;
    // Without an action the count is forced to 0, which keeps advance out of the loop that
    // dereferences inner_.
    repeat->times_ = action ? times : 0;
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    if (inner_ && times_ > 0)
        inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_ && count_ < times_)
        inner_->stop();
    FiniteTimeAction::stop();
}

double Repeat::getDuration() const {
    return inner_ ? std::max(0.0, inner_->getDuration()) * times_ : 0;
}

double Repeat::advance(double dt) {
    RefPtr<Repeat> keep(this);
    double left = dt;
    while (count_ < times_) {
        left = inner_->advance(left);
        if (isStopped() || !inner_->isDone())
            return 0;
        inner_->stop();
        // Restarting captures fresh start values, so a repeated MoveBy goes on from where the last
        // run ended. After the final run the inner action stays stopped.
        if (++count_ < times_)
            inner_->startWithTarget(target_);
    }
    return left;
}

RefPtr<RepeatForever> RepeatForever::create(FiniteTimeAction* action) {
    auto repeat = makeRef<RepeatForever>();
    repeat->inner_ = action;
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_)
        inner_->stop();
    Action::stop();
}

double RepeatForever::advance(double dt) {
    if (!inner_)
        return 0;
    RefPtr<RepeatForever> keep(this);
    double left = dt;
    // A cycle of no duration would spin for ever; such a cycle runs once per frame.
    bool instantCycle = inner_->getDuration() <= 0;
    // Caps the cycles in one frame, so a very short cycle meeting a long dt cannot hold the frame
    // up; time left after 1000 cycles is dropped.
    for (int guard = 0; guard < 1000; ++guard) {
        left = inner_->advance(left);
        if (isStopped() || !inner_->isDone())
            return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (instantCycle || left <= 0)
            return 0;
    }
    return 0;
}

} // namespace eng
