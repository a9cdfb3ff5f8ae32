// Delivers touches to listeners by scene-graph priority: the node drawn last is asked first.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener hears touches while the node is running.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners_.size(); }

    // Off: touches are dropped (the Director switches it off while a transition runs).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const;

    // Host input, in view coordinates (pixels, y down). A touch that begins with an id that
    // is already down first ends the old one as cancelled.
    void dispatchTouchBegan(int id, const Vec2& viewPoint);
    void dispatchTouchMoved(int id, const Vec2& viewPoint);
    void dispatchTouchEnded(int id, const Vec2& viewPoint);
    void dispatchTouchCancelled(int id, const Vec2& viewPoint);
    // Cancels every touch that is down (going to the background).
    void cancelAllTouches();

    std::size_t getActiveTouchCount() const { return touches_.size(); }

    // Hears every touch the host hands in, before it is delivered and whether or not anything
    // claims it: what a host records, or how it notices a player's own finger. One at a time;
    // an empty function removes it.
    using TouchObserver = std::function<void(EventTouch::Code code, int id, const Vec2& viewPoint)>;
    void setTouchObserver(TouchObserver observer) { observer_ = std::move(observer); }

    // Asked, after the observer has heard it, whether a touch that begins may reach the
    // listeners: the host's touch route (which fingers the game follows). A refused touch is
    // forgotten, so its moves and end go nowhere. Empty: every touch begins.
    using TouchAdmission = std::function<bool(int id)>;
    void setTouchAdmission(TouchAdmission admission) { admission_ = std::move(admission); }
    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

private:
    std::vector<EventListenerTouchOneByOne*> listenersByPriority() const;
    void observe(EventTouch::Code code, int id, const Vec2& viewPoint);
    void dispatchClaimed(int id, const Vec2& viewPoint, EventTouch::Code code);

    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners_;
    std::unordered_map<int, RefPtr<Touch>> touches_;
    bool enabled_ = true;
    TouchObserver observer_;
    TouchAdmission admission_;
    unsigned long long nextOrder_ = 1;
};

} // namespace eng
