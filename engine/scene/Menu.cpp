// The menu's touch handling: one tracked touch, the item under it selected while it is inside.
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"

namespace eng {

// Builds a window-sized layer of items and drives them from one touch at a time. The listener set
// up in initWithArray calls back into the touch methods, which share tracking_ and selectedItem_.
// A touch that begins on an item starts tracking, moves shift the selection, and the end activates
// whatever is still selected. Cancelling, or leaving the scene, only unselects.
RefPtr<Menu> Menu::create() {
    return createWithArray({});
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto menu = makeRef<Menu>();
    if (!menu->initWithArray(items))
        return nullptr;
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    enabled_ = true;
    // Items are placed as offsets from the screen centre, where the menu's origin sits.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries use up no z: {a, null, b} puts a at 0 and b at 1. Later items lie on top,
        // and getItemForTouch meets them first.
        if (item)
            addChild(item, z++);
    }

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
    return true;
}

Menu::~Menu() = default;

void Menu::removeChild(Node* child, bool cleanup) {
    // tracking_ stays set, so the same finger can still slide on to another item.
    if (child && child == selectedItem_)
        selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

// Without this a finger still on a removed item would press it when lifted.
void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit() {
    // No end of the touch may arrive once the menu has left; a tracking_ still set would make
    // onTouchBegan refuse every later touch.
    if (tracking_) {
        if (selectedItem_)
            selectedItem_->unselected();
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // In the item's own space its box starts at (0, 0): for a 100 by 40 item, (30, 10) hits
        // and (-5, 10) misses.
        Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (tracking_ || !enabled_)
        return false;
    // A hidden ancestor hides the menu too, though the menu's own flag still says visible.
    for (Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    selectedItem_ = getItemForTouch(touch);
    if (!selectedItem_)
        return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_)
        return;
    MenuItem* item = getItemForTouch(touch);
    if (item == selectedItem_)
        return;
    // Off every item the selection becomes null but tracking goes on, so sliding back selects
    // again.
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_)
        selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!tracking_)
        return;
    // The state is cleared before activate because the callback may remove this menu; the local
    // reference keeps the item alive meanwhile.
    tracking_ = false;
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) {
        // This comes before activate, since a toggle changes its shown item there and the one that
        // was pressed must get the release.
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_)
        return;
    tracking_ = false;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = nullptr;
}

} // namespace eng
