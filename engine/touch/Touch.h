// One finger on the screen: where it is and where it started, in view pixels and design units.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& viewPoint);

    int getId() const { return id_; }
    // Design coordinates (origin bottom-left, y up).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    // View coordinates: pixels, origin top-left, y down.
    const Vec2& getLocationInView() const { return point_; }
    const Vec2& getPreviousLocationInView() const { return previousPoint_; }
    const Vec2& getStartLocationInView() const { return startPoint_; }

    void moveTo(const Vec2& viewPoint);

private:
    int id_;
    Vec2 point_, previousPoint_, startPoint_;
};

// What a listener callback is told besides the touch.
class Event {
public:
    virtual ~Event() = default;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Code code) : code_(code) {}
    Code getEventCode() const { return code_; }

private:
    Code code_;
};

} // namespace eng
