// Touch delivery: priority from drawing order, claims, swallowing, and safe removal mid-dispatch.
#include "engine/touch/EventDispatcher.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace {

// Numbers every node of the tree in drawing order (negative z children, the node, the rest).
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order,
                       std::size_t& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0, n = children.size();
    for (; i < n && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < n; ++i)
        numberInDrawOrder(children[i].get(), order, next);
}

bool hasClaimed(const EventListenerTouchOneByOne* l, int id, const std::vector<int>& claimed) {
    (void)l;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

bool EventDispatcher::isEnabled() const {
    if (!enabled_)
        return false;
    Director* director = Director::peekInstance();
    return !(director && director->isInTransition());
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
    if (!listener || !node || listener->registered_)
        return;
    listener->registered_ = true;
    listener->node_ = node;
    listener->order_ = nextOrder_++;
    listener->claimed_.clear();
    listeners_.push_back(RefPtr<EventListenerTouchOneByOne>(listener));
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    if (!listener || !listener->registered_)
        return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->claimed_.clear();
    // Dispatch works on its own retained snapshot, so erasing here is safe mid-dispatch.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    if (it != listeners_.end())
        listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node)
        return;
    std::vector<EventListenerTouchOneByOne*> doomed;
    for (auto& l : listeners_) {
        if (l->node_ == node)
            doomed.push_back(l.get());
    }
    for (auto* l : doomed)
        removeEventListener(l);
    if (recursive) {
        for (auto& child : node->getChildren())
            removeEventListenersForTarget(child.get(), true);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListenerTouchOneByOne>> all;
    all.swap(listeners_);
    for (auto& l : all) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->claimed_.clear();
    }
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersByPriority() const {
    std::unordered_map<const Node*, std::size_t> order;
    std::size_t next = 0;
    if (Director* director = Director::peekInstance()) {
        if (Scene* scene = director->getRunningScene())
            numberInDrawOrder(scene, order, next);
    }
    std::vector<EventListenerTouchOneByOne*> result;
    for (auto& l : listeners_) {
        if (l->node_ && l->node_->isRunning() && order.count(l->node_))
            result.push_back(l.get());
    }
    // Drawn last, asked first; several listeners of one node in the order they were added.
    std::stable_sort(result.begin(), result.end(), [&](auto* a, auto* b) {
        std::size_t oa = order[a->node_], ob = order[b->node_];
        if (oa != ob)
            return oa > ob;
        return a->order_ < b->order_;
    });
    return result;
}

void EventDispatcher::observe(EventTouch::Code code, int id, const Vec2& viewPoint) {
    if (observer_) {
        // A copy: the observer may replace itself or hand in touches of its own.
        const TouchObserver observer = observer_;
        observer(code, id, viewPoint);
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& viewPoint) {
    observe(EventTouch::Code::Began, id, viewPoint);
    if (admission_) {
        // A copy: the route may be replaced while it decides.
        const TouchAdmission admission = admission_;
        if (!admission(id))
            return;
    }
    if (touches_.count(id))
        dispatchTouchCancelled(id, touches_[id]->getLocationInView());
    if (!isEnabled())
        return;
    ReleasePool::Scope scope;
    auto touch = makeRef<Touch>(id, viewPoint);
    touches_[id] = touch;
    EventTouch event(EventTouch::Code::Began);
    std::vector<RefPtr<EventListenerTouchOneByOne>> snapshot;
    for (auto* l : listenersByPriority())
        snapshot.emplace_back(l);
    for (auto& l : snapshot) {
        // A handler earlier in the list may have removed this listener or its node.
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isRunning())
            continue;
        if (!l->onTouchBegan)
            continue;
        auto began = l->onTouchBegan; // the handler may reassign itself
        if (!began(touch.get(), &event))
            continue;
        if (l->registered_)
            l->claimed_.push_back(id);
        if (l->swallow_)
            break;
    }
}

void EventDispatcher::dispatchClaimed(int id, const Vec2& viewPoint, EventTouch::Code code) {
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    RefPtr<Touch> touch = it->second;
    bool finishing = code != EventTouch::Code::Moved;
    if (finishing)
        touches_.erase(it);
    touch->moveTo(viewPoint);

    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    for (auto& l : listeners_) {
        if (hasClaimed(l.get(), id, l->claimed_))
            claimers.push_back(l);
    }
    // Several claimers hear the touch in priority order; working that order out walks the
    // whole scene, which a drag of one piece (one claimer) need not pay for every move.
    if (claimers.size() > 1) {
        claimers.clear();
        for (auto* l : listenersByPriority()) {
            if (hasClaimed(l, id, l->claimed_))
                claimers.emplace_back(l);
        }
    }
    // Listeners whose node is not on the stage any more still drop their claim.
    for (auto& l : listeners_) {
        if (finishing)
            l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id),
                              l->claimed_.end());
    }
    if (!isEnabled())
        return;

    ReleasePool::Scope scope;
    EventTouch event(code);
    for (auto& l : claimers) {
        if (!l->registered_ || !l->node_ || !l->node_->isRunning())
            continue;
        std::function<void(Touch*, Event*)> handler;
        switch (code) {
        case EventTouch::Code::Moved:
            handler = l->onTouchMoved;
            break;
        case EventTouch::Code::Ended:
            handler = l->onTouchEnded;
            break;
        default:
            handler = l->onTouchCancelled;
            break;
        }
        if (handler)
            handler(touch.get(), &event);
        if (l->swallow_)
            break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& viewPoint) {
    observe(EventTouch::Code::Moved, id, viewPoint);
    dispatchClaimed(id, viewPoint, EventTouch::Code::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& viewPoint) {
    observe(EventTouch::Code::Ended, id, viewPoint);
    dispatchClaimed(id, viewPoint, EventTouch::Code::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& viewPoint) {
    observe(EventTouch::Code::Cancelled, id, viewPoint);
    dispatchClaimed(id, viewPoint, EventTouch::Code::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, touch] : touches_)
        down.emplace_back(id, touch->getLocationInView());
    for (auto& [id, point] : down)
        dispatchTouchCancelled(id, point);
}

} // namespace eng
