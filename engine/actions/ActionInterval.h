// Actions that run over a duration: moves, scales, fades, tints, delays and their combinations.
#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace eng {

// Time runs from 0 to the duration; update(t) gets t in 0..1. A duration of 0 completes on
// the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    double advance(double dt) override;
    // Applies progress t (0..1) to the target.
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : duration_(duration < 0 ? 0 : duration) {}

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Moves by an offset. Additive: whatever else moves the node meanwhile (a finger) adds to it.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves to a point; the offset is fixed when the move starts, so it stays additive too.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Scales to start × factor.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
    void startWithTarget(Node* target) override;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

// To 255 from the opacity the node has when the fade starts.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To 0 from the opacity the node has when the fade starts.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), to_(color) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

// Runs its parts one after another, carrying the rest of a frame into the next part.
class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(const std::vector<FiniteTimeAction*>& actions);
    static RefPtr<Sequence> create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeAction*> &&
                                  ...)) static RefPtr<Sequence> create(A&&... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return current_ >= actions_.size(); }
    double getDuration() const override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts together; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    static RefPtr<Spawn> create(const std::vector<FiniteTimeAction*>& actions);
    static RefPtr<Spawn> create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeAction*> &&
                                  ...)) static RefPtr<Spawn> create(A&&... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double getDuration() const override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs its inner action `times` times back to back.
class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return count_ >= times_; }
    double getDuration() const override;
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned count_ = 0;
};

// Runs its inner action again and again until stopped.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double getDuration() const override { return -1; }
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

} // namespace eng
