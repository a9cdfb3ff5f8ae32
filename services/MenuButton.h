// The game's one button: a picture in a menu item that shrinks about its centre while pressed.
#pragma once

#include "engine/scene/MenuItem.h"

// The touch area is the picture's full-size box whatever its current scale, because the press
// feedback scales the picture (the normal image), never the button. A selected image may be
// given but is never shown; a disabled image, when there is one, replaces the picture while the
// button is disabled.
class MenuButton : public eng::MenuItem {
public:
    // One picture: no selected and no disabled image (the same node is offered for all three,
    // and the setters refuse the normal image).
    static eng::RefPtr<MenuButton> create(eng::Node* normal);
    static eng::RefPtr<MenuButton> create(eng::Node* normal, eng::Node* selected,
                                          eng::Node* disabled);
    static eng::RefPtr<MenuButton> create(eng::Node* normal, eng::Node* selected,
                                          eng::Node* disabled, const eng::ccMenuCallback& callback);

    bool initWithNormalSprite(eng::Node* normal, eng::Node* selected, eng::Node* disabled,
                              const eng::ccMenuCallback& callback);

    void setNormalImage(eng::Node* image);
    void setSelectedImage(eng::Node* image);
    void setDisabledImage(eng::Node* image);
    eng::Node* getNormalImage() const { return normalImage; }
    eng::Node* getSelectedImage() const { return selectedImage; }
    eng::Node* getDisabledImage() const { return disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Picture scale while pressed, and the times of the shrink and of the release.
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressDuration = 0.2f;
    static constexpr float kReleaseDuration = 0.1f;

    MenuButton() = default;

protected:
    ~MenuButton() override = default;
    virtual void updateImagesVisibility();

private:
    // Adds the new image as a child centred in the button's box and drops the old one.
    void replaceImage(eng::Node*& slot, eng::Node* image);
    // Stops whatever scale is running on the picture, so quick presses never compound, and
    // eases it to `scale`.
    void scalePicture(float scale, bool pressing);

    eng::Node* normalImage = nullptr;
    eng::Node* selectedImage = nullptr;
    eng::Node* disabledImage = nullptr;
};
