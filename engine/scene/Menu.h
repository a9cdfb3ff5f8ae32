// A menu of items with its own swallowing touch handling: select, leave, return, release.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <type_traits>
#include <vector>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;
class Event;

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    requires(sizeof...(Items) > 0 && (std::is_convertible_v<Items, MenuItem*> &&
                                      ...)) static RefPtr<Menu> create(Items&&... items) {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;

    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

public:
    Menu() = default;

protected:
    ~Menu() override;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // The enabled, visible item whose box contains the touch, topmost first.
    MenuItem* getItemForTouch(Touch* touch);

private:
    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

} // namespace eng
