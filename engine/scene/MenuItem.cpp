// Menu items: plain, picture-backed and toggles.
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace eng {

// Implements what a menu calls on its items: selected and unselected change the look during a
// touch, activate runs the callback. Picture items keep up to three child nodes and switch their
// visibility to match the state. Toggles own a list of items but have only the current one as a
// child, passing press and release on to it. Both take their content size from what they show, and
// that size is the box a menu tests touches against.
RefPtr<MenuItem> MenuItem::create(const ccMenuCallback& callback) {
    auto item = makeRef<MenuItem>();
    if (!item->initWithCallback(callback))
        return nullptr;
    return item;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may remove this item (or the whole menu); keep both alive until it returns.
    RefPtr<MenuItem> keep(this);
    // Calling a copy keeps the running function object intact even if the callback replaces
    // callback_.
    ccMenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// The box in the parent's coordinates: a 40 by 20 item centred on (100, 50) gives an origin of
// (80, 40).
Rect MenuItem::rect() const {
    Vec2 origin = getPosition() - getAnchorPointInPoints();
    return Rect(origin, getContentSize());
}

// --- MenuItemSprite -----------------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              const ccMenuCallback& callback) {
    auto item = makeRef<MenuItemSprite>();
    if (!item->initWithNormalSprite(normal, selected, disabled, callback))
        return nullptr;
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normalImage_)
        setContentSize(normalImage_->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slot is a plain pointer and the child list holds the reference, so each picture in a slot
// must stay a child of this item. A null image empties the slot. Setting the same image again must
// return early, or it would be removed just after being added.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot)
        return;
    if (image) {
        addChild(image, 0);
        // With its anchor at the lower left corner, a picture at position (0, 0) covers the item's
        // box exactly.
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // The touch box follows the normal picture; clearing that picture keeps the last size.
    if (normalImage_)
        setContentSize(normalImage_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (!normalImage_)
        return;
    if (disabledImage_)
        disabledImage_->setVisible(false);
    // Without a selected picture the normal one stays up, so a press never leaves the item blank.
    if (selectedImage_) {
        normalImage_->setVisible(false);
        selectedImage_->setVisible(true);
    } else {
        normalImage_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (!normalImage_)
        return;
    normalImage_->setVisible(true);
    if (selectedImage_)
        selectedImage_->setVisible(false);
    if (disabledImage_)
        disabledImage_->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Refreshing on an unchanged value would hide the selected picture in the middle of a press.
    if (enabled == isEnabled())
        return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // A disabled item without a disabled picture goes on showing its normal one.
    bool showDisabled = !isEnabled() && disabledImage_;
    if (normalImage_)
        normalImage_->setVisible(!showDisabled);
    if (selectedImage_)
        selectedImage_->setVisible(false);
    if (disabledImage_)
        disabledImage_->setVisible(bool(showDisabled));
}

// --- MenuItemImage ------------------------------------------------------------------------

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                            const std::string& selectedFile,
                                            const ccMenuCallback& callback) {
    auto normal = Sprite::create(normalFile);
    if (!normal)
        return nullptr;
    // The selected picture is optional: a null here just leaves its slot empty, whereas a null
    // normal picture means no item.
    RefPtr<Sprite> selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    auto item = makeRef<MenuItemImage>();
    if (!item->initWithNormalSprite(normal, selected, nullptr, callback))
        return nullptr;
    return item;
}

// --- MenuItemToggle -----------------------------------------------------------------------

RefPtr<MenuItemToggle> MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                          const std::vector<MenuItem*>& items) {
    auto toggle = makeRef<MenuItemToggle>();
    toggle->initWithCallback(callback);
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        if (item)
            toggle->items_.push_back(RefPtr<MenuItem>(item));
    }
    // The index starts out of range so that setSelectedIndex(0) does not take 0 for the current
    // choice and return early. With no items it stays that way, and getSelectedItem gives null.
    toggle->selectedIndex_ = ~0u;
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item)
        return;
    items_.push_back(RefPtr<MenuItem>(item));
    // Only the first item is shown at once; later ones wait in items_ until their index is chosen.
    if (items_.size() == 1) {
        selectedIndex_ = ~0u;
        setSelectedIndex(0);
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index == selectedIndex_ || index >= items_.size())
        return;
    // items_ still holds a reference, so the item taken out of the tree survives to be shown
    // again.
    if (MenuItem* current = getSelectedItem())
        current->removeFromParentAndCleanup(false);
    selectedIndex_ = index;
    MenuItem* item = items_[index].get();
    addChild(item, 0);
    Size size = item->getContentSize();
    setContentSize(size);
    // Items are anchored at their middle, so an 80 by 30 item goes to (40, 15) to fill the
    // toggle's box.
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (!isEnabled())
        return;
    // The step comes before the callback, which therefore reads the new index. It wraps round:
    // with three items, 2 is followed by 0. The empty check also keeps the remainder from dividing
    // by zero.
    if (!items_.empty())
        setSelectedIndex(unsigned((selectedIndex_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled == isEnabled())
        return;
    MenuItem::setEnabled(enabled);
    // Items not on show are switched too, so stepping to one later does not bring up a stale
    // state.
    for (auto& item : items_)
        item->setEnabled(enabled);
}

} // namespace eng
