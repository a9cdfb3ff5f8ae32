// Actions that complete on their first step: call a function, show, hide, remove the node.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    double getDuration() const override { return 0; }
    // Runs execute() once and leaves all of dt over.
    double advance(double dt) override;
    void startWithTarget(Node* target) override;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> function);
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}

protected:
    void execute() override;

private:
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();

protected:
    void execute() override;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

protected:
    void execute() override;

private:
    bool cleanup_;
};

} // namespace eng
