// Menu items: the tappable children of a Menu, with a callback that gets the item as sender.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

using ccMenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(const ccMenuCallback& callback = nullptr);
    bool initWithCallback(const ccMenuCallback& callback);

    // Called by the menu: on release over the item (callback), on press and on leaving.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }

    // The touch area in the parent's space: the content box at its position.
    Rect rect() const;

public:
    MenuItem() = default;

protected:
    bool selected_ = false;
    bool enabled_ = true;

private:
    ccMenuCallback callback_;
};

// An item shown by picture nodes: normal, selected (shown while pressed) and disabled.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         const ccMenuCallback& callback = nullptr);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected,
                                         const ccMenuCallback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const ccMenuCallback& callback);

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

public:
    MenuItemSprite() = default;

protected:
    virtual void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// MenuItemSprite with sprites made from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalFile,
                                        const std::string& selectedFile,
                                        const ccMenuCallback& callback = nullptr);

public:
    MenuItemImage() = default;
};

// Shows one of its items at a time; a tap switches to the next before calling back.
class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> createWithCallback(const ccMenuCallback& callback,
                                                     const std::vector<MenuItem*>& items);
    template <class... Items>
    requires(sizeof...(Items) > 0 &&
             (std::is_convertible_v<Items, MenuItem*> &&
              ...)) static RefPtr<MenuItemToggle> createWithCallback(const ccMenuCallback& callback,
                                                                     Items&&... items) {
        return createWithCallback(callback,
                                  std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }

    void addSubItem(MenuItem* item);
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

public:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> items_;
    unsigned selectedIndex_ = 0;
};

} // namespace eng
