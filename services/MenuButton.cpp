// Press feedback and image states of the game's button.
#include "services/MenuButton.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

namespace {
// All three images carry this same tag, which is enough because replaceImage removes the old image
// by pointer and never looks one up by tag.
constexpr int kImageTag = 1;
}

eng::RefPtr<MenuButton> MenuButton::create(eng::Node* normal) {
    return create(normal, normal, normal, nullptr);
}

eng::RefPtr<MenuButton> MenuButton::create(eng::Node* normal, eng::Node* selected,
                                           eng::Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}

eng::RefPtr<MenuButton> MenuButton::create(eng::Node* normal, eng::Node* selected,
                                           eng::Node* disabled,
                                           const eng::ccMenuCallback& callback) {
    auto button = eng::makeRef<MenuButton>();
    // The virtual updateImagesVisibility runs inside this call, after construction has finished,
    // so a subclass's override is reached.
    if (!button->initWithNormalSprite(normal, selected, disabled, callback)) {
        return nullptr;
    }
    return button;
}

bool MenuButton::initWithNormalSprite(eng::Node* normal, eng::Node* selected, eng::Node* disabled,
                                      const eng::ccMenuCallback& callback) {
    initWithCallback(callback);
    // The normal image has to go in first, because the two setters below compare against it. Set
    // later, a single picture offered three times would be taken as the selected image, and its
    // new parent would then bar it from becoming the normal one.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normalImage != nullptr) {
        setContentSize(normalImage->getContentSize());
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slot is one of the three image fields, passed by reference. Those fields are plain pointers
// and the child list keeps the nodes alive, so the slot and the child must change together. A null
// image just empties the slot.
void MenuButton::replaceImage(eng::Node*& slot, eng::Node* image) {
    // A node that already has a parent (this button's own image among them) cannot become an
    // image: adding it would fail and removing the old one would then drop it.
    if (image != nullptr && image->getParent() != nullptr) {
        return;
    }
    if (image != nullptr) {
        addChild(image, 0, kImageTag);
        // The centre anchor makes the press scale shrink the picture towards its middle. The
        // position is half the image's own size: a 200 × 80 picture sits at (100, 40), the centre
        // of a button that took its size from it.
        image->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        const eng::Size size = image->getContentSize();
        image->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
}

// Passing null removes the picture but leaves the button at its last content size.
void MenuButton::setNormalImage(eng::Node* image) {
    if (image == normalImage) {
        return;
    }
    replaceImage(normalImage, image);
    if (normalImage != nullptr) {
        setContentSize(normalImage->getContentSize());
    }
    updateImagesVisibility();
}

// The guard compares with the normal image, not with the field being set: that is what lets
// the one-picture form pass its picture three times and end up with a normal image only.
void MenuButton::setSelectedImage(eng::Node* image) {
    if (image == normalImage) {
        return;
    }
    replaceImage(selectedImage, image);
    updateImagesVisibility();
}

// Given while the button is already disabled, the new image shows at once and the normal one is
// hidden.
void MenuButton::setDisabledImage(eng::Node* image) {
    if (image == normalImage) {
        return;
    }
    replaceImage(disabledImage, image);
    updateImagesVisibility();
}

// Needs a normal image, which both callers check first. Every action on the picture is stopped,
// not just the scaling, so an animation of its own ends at the first press.
void MenuButton::scalePicture(float scale, bool pressing) {
    normalImage->stopAllActions();
    if (pressing) {
        normalImage->runAction(
            eng::EaseExponentialOut::create(eng::ScaleTo::create(kPressDuration, scale)));
    } else {
        normalImage->runAction(
            eng::EaseExponentialIn::create(eng::ScaleTo::create(kReleaseDuration, scale)));
    }
}

void MenuButton::selected() {
    eng::MenuItem::selected();
    if (normalImage == nullptr) {
        return;
    }
    if (disabledImage != nullptr) {
        disabledImage->setVisible(false);
    }
    if (selectedImage != nullptr) {
        selectedImage->setVisible(false);
    }
    scalePicture(kPressedScale, true);
}

void MenuButton::unselected() {
    eng::MenuItem::unselected();
    if (normalImage == nullptr) {
        return;
    }
    normalImage->setVisible(true);
    if (selectedImage != nullptr) {
        selectedImage->setVisible(false);
    }
    // Release goes to exactly 1, not to the scale the picture had before the press, so a picture
    // given its own scale loses it here.
    scalePicture(1.0f, false);
}

void MenuButton::setEnabled(bool enabled) {
    if (enabled == isEnabled()) {
        return;
    }
    // The base class must store the new state first, since updateImagesVisibility reads it back
    // through isEnabled.
    eng::MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuButton::updateImagesVisibility() {
    // Without a disabled image the normal one stays visible, so a disabled button never goes
    // blank.
    const bool showDisabled = !isEnabled() && disabledImage != nullptr;
    if (normalImage != nullptr) {
        normalImage->setVisible(!showDisabled);
    }
    if (selectedImage != nullptr) {
        selectedImage->setVisible(false);
    }
    if (disabledImage != nullptr) {
        disabledImage->setVisible(showDisabled);
    }
}
