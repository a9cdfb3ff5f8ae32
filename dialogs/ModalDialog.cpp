// What every modal dialog over a play scene shares.
#include "dialogs/ModalDialog.h"

#include "data/UserData.h"
#include "dialogs/DialogHost.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/EventDispatcher.h"
#include "rules/GameNames.h"
#include "services/FindUtils.h"
#include "services/GameLabel.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

namespace {
constexpr float kCloseFadeSeconds = 0.5f;
} // namespace

// A subclass calls this first in its init and gives up when it returns false. The dim layer goes
// in at z-order 0, so the banner, content and buttons added later are drawn above it.
bool ModalDialog::initDialog(int dimAlpha) {
    if (!eng::Layer::init())
        return false;
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();
    setContentSize(eng::Size(width, height));
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setPosition(Utils::getScreenCenter());
    // Lets a fade run on the root alone and still carry the children with it.
    setCascadeOpacityEnabled(true);

    auto dim = eng::LayerColor::create(Utils::convertHexColorTo4B(0, dimAlpha), width, height);
    dim->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dim->setIgnoreAnchorPointForPosition(false);
    dim->setPosition(Utils::getScreenCenter());
    addChild(dim.get(), 0, kDimLayerTag);
    return true;
}

void ModalDialog::addTouchEvent() {
    // A second call must not register another listener: the first would be overwritten here and
    // could no longer be removed.
    if (touchListener)
        return;
    touchListener = eng::EventListenerTouchOneByOne::create();
    // The lambdas call the virtual methods, so a subclass changes its touch behaviour by
    // overriding them and never registers a listener itself.
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    // A touch the system takes away must not leave a peeking dialog transparent.
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener->setSwallowTouches(true);
    // Scene-graph priority follows the drawing order, so what is drawn above the dialog, its
    // buttons included, is offered a touch first.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener.get(), this);
}

void ModalDialog::removeTouchEvent() {
    if (!touchListener)
        return;
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
    // The empty pointer is also the mark of a closing dialog: hasTouchListener turns false and
    // findTopDialog skips it.
    touchListener = nullptr;
}

bool ModalDialog::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}

void ModalDialog::onTouchMoved(eng::Touch*, eng::Event*) {}

void ModalDialog::onTouchEnded(eng::Touch*, eng::Event*) {
    runAction(eng::FadeIn::create(kTouchFadeSeconds));
}

void ModalDialog::removeSelf() {
    // The parent may hold the last reference, and this method is called from an action of the
    // dialog itself; the local reference delays destruction until the return.
    eng::RefPtr<ModalDialog> keep = this;
    removeFromParentAndCleanup(true);
}

// Looks at the direct children only and keeps the best candidate so far, so the order of the child
// list does not matter.
ModalDialog* ModalDialog::findTopDialog(eng::Node* parent) {
    if (!parent)
        return nullptr;
    ModalDialog* top = nullptr;
    for (const eng::RefPtr<eng::Node>& child : parent->getChildren()) {
        auto* dialog = dynamic_cast<ModalDialog*>(child.get());
        if (!dialog || !dialog->hasTouchListener())
            continue;
        // The higher z-order wins, and on a tie the later arrival: of two dialogs at z-order 5
        // that arrived 9th and 12th, the 12th is on top.
        const bool above = !top || dialog->getLocalZOrder() > top->getLocalZOrder() ||
                           (dialog->getLocalZOrder() == top->getLocalZOrder() &&
                            dialog->getOrderOfArrival() > top->getOrderOfArrival());
        if (above)
            top = dialog;
    }
    return top;
}

// Needs the mode name set and the dialog still attached: once it is removed it has no parent and
// the result is null. Handlers therefore call the host before they close. A parent that is not a
// DialogHost gives null too.
DialogHost* ModalDialog::getHost() const {
    if (modeName != game::kGameName1010 && modeName != game::kGameNameHex)
        return nullptr;
    return dynamic_cast<DialogHost*>(getParent());
}

float ModalDialog::getTitledBannerY() {
    // On a display 1920 high the banner's centre is at 1440.
    return Utils::getDisplayHeight() * 0.75f;
}

eng::Layer* ModalDialog::addTitledBanner(const std::string& placeholder, const char* key,
                                         float size, float titleRise) {
    const float bannerY = getTitledBannerY();
    // Without a banner picture the content layer and title are still built, so callers can rely on
    // the returned layer.
    if (auto banner = FindUtils::getBanner()) {
        banner->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        banner->setPosition(Utils::getDisplayWidth() * 0.5f, bannerY);
        addChild(banner.get(), 1);
    }
    auto content = makeDialogContentLayer();
    addChild(content.get(), kContentZ, kContentLayerTag);

    auto title = makeLabel(placeholder, size);
    title->setString(LanUtils::getInstance()->getLocalString(key));
    // The content layer covers the display exactly, so screen positions such as bannerY hold
    // inside it unchanged.
    title->setPosition(content->getContentSize().width * 0.5f, bannerY + titleRise);
    FindUtils::addStrokeForLabel(title.get());
    content->addChild(title.get(), kLabelZ);
    // The dialog owns the layer as its child; the plain pointer is good only as long as it stays
    // attached.
    return content.get();
}

// Closes at once, with no fade. The dialog may be gone when this returns, so a caller must not
// touch its members afterwards.
void ModalDialog::closeNow() {
    eng::RefPtr<ModalDialog> keep = this;
    removeTouchEvent();
    stopAllActions();
    removeFromParentAndCleanup(true);
}

// NoMoveDialog hangs its menu on the dialog itself, LevelCompleteDialog on the content layer, so
// both places are tried.
eng::Menu* ModalDialog::getMenu() const {
    if (auto* menu = getChildByTag<eng::Menu>(kMenuTag))
        return menu;
    eng::Node* content = getChildByTag(kContentLayerTag);
    return content ? content->getChildByTag<eng::Menu>(kMenuTag) : nullptr;
}

// The dialog stays a child of the scene for another half second, but no longer counts as open.
void ModalDialog::closeWithFade() {
    removeTouchEvent();
    // Touches stop reaching the dialog at once, its buttons included, while it fades.
    if (eng::Menu* menu = getMenu())
        menu->setEnabled(false);
    // Must come before the new fade is started, or it would stop that one too. It also ends an
    // opening fade still in progress, which would pull the opacity the other way.
    stopAllActions();
    // It fades away on top of the dialog that replaced it, which may share its z-order and came
    // later: one step up (the engine ignores a z-order set to the one a node already has).
    setLocalZOrder(getLocalZOrder() + 1);
    runAction(eng::Sequence::create(eng::FadeOut::create(kCloseFadeSeconds),
                                    eng::CallFunc::create([this] { removeSelf(); })));
}

void ModalDialog::fadeInFromTransparent(float seconds) {
    setOpacity(0);
    runAction(eng::FadeIn::create(seconds));
}

eng::RefPtr<eng::Label> ModalDialog::makeLabel(const std::string& text, float size) {
    auto label = game::makeGameLabel(text, Utils::getFontEmbed(), size);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return label;
}

// The order of the two pictures fixes the meaning of the index: 0 is on, 1 is off. The toggle only
// shows the state; storing it is left to toggleSound, called from the callback.
eng::RefPtr<eng::MenuItemToggle> ModalDialog::makeSoundToggle(const eng::ccMenuCallback& callback) {
    auto on = FindUtils::getBtnSoundOn();
    auto off = FindUtils::getBtnSoundOff();
    auto toggle = eng::MenuItemToggle::createWithCallback(callback, on.get(), off.get());
    toggle->setCascadeOpacityEnabled(true);
    toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    toggle->setSelectedIndex(UserData::sharedUserData()->isSoundEnable() ? 0 : 1);
    return toggle;
}

void ModalDialog::toggleSound() {
    UserData* data = UserData::sharedUserData();
    data->setSoundEnable(!data->isSoundEnable());
    SoundUtils::playClick();
}

eng::RefPtr<eng::Layer> makeDialogContentLayer() {
    auto content = eng::Layer::create();
    // Same size and centre as the dialog's root, so positions mean the same in both until the
    // layer is moved.
    content->setContentSize(eng::Size(Utils::getDisplayWidth(), Utils::getDisplayHeight()));
    content->setIgnoreAnchorPointForPosition(false);
    content->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    content->setCascadeOpacityEnabled(true);
    content->setPosition(Utils::getScreenCenter());
    return content;
}

void addRedBanner(eng::Node* parent, float centreY, float height) {
    const float x = Utils::getDisplayWidth() * 0.5f;
    // The ribbon's pictures are as wide as the widest portrait screen (a 4:3 tablet) and run
    // past the edges of narrower ones. On a screen wider still (a landscape window) their ends
    // would show beside the board: there they are fitted to the content column.
    const float column = FindUtils::getContentRight() - FindUtils::getContentLeft();
    // With a picture 1536 wide and a column of 1080, a 1080 screen keeps scale 1, while a 2048
    // screen gives 1080 / 1536, about 0.70. A picture of zero width keeps scale 1 and avoids a
    // division by zero.
    auto widthScale = [&](const eng::Sprite& picture) {
        const float own = picture.getContentSize().width;
        return own > 0 && Utils::getDisplayWidth() > own ? column / own : 1.0f;
    };
    if (auto banner = FindUtils::getBannerRed()) {
        banner->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        banner->setCascadeOpacityEnabled(true);
        const float own = banner->getContentSize().height;
        banner->setScaleX(widthScale(*banner));
        // Stretches the ribbon to the height asked for: a picture 200 tall scales by 1.4 for a
        // height of 280.
        banner->setScaleY(own > 0 ? height / own : 1.0f);
        banner->setPosition(x, centreY);
        parent->addChild(banner.get(), 1);
    }
    if (auto upper = FindUtils::getBannerBorder()) {
        // Anchored by its top edge, so the border lies inside the ribbon. For a centre of 1060 and
        // a height of 280 it hangs down from 1200, and the lower one stands on 920.
        upper->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        upper->setScaleX(widthScale(*upper));
        upper->setPosition(x, centreY + height / 2);
        parent->addChild(upper.get(), 2);
    }
    if (auto lower = FindUtils::getBannerBorder()) {
        lower->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        lower->setScaleX(widthScale(*lower));
        lower->setPosition(x, centreY - height / 2);
        parent->addChild(lower.get(), 2);
    }
}
