// Action basics and instant actions.
#include "engine/actions/Action.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    if (done_)
        return dt;
    done_ = true;
    // The action may be released by what execute() does (a call that stops every action).
    RefPtr<ActionInstant> keep(this);
    execute();
    return dt;
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return makeRef<CallFunc>(std::move(function));
}

void CallFunc::execute() {
    if (function_) {
        // Copy: the function may destroy the object that holds it.
        auto function = function_;
        function();
    }
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    return makeRef<CallFuncN>(std::move(function));
}

void CallFuncN::execute() {
    if (function_) {
        auto function = function_;
        function(target_);
    }
}

RefPtr<Show> Show::create() {
    return makeRef<Show>();
}
void Show::execute() {
    if (target_)
        target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return makeRef<Hide>();
}
void Hide::execute() {
    if (target_)
        target_->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return makeRef<RemoveSelf>(cleanup);
}
void RemoveSelf::execute() {
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace eng
