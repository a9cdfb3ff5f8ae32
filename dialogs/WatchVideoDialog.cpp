// The rewarded-video offer.
#include "dialogs/WatchVideoDialog.h"

#include "dialogs/DialogHost.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/TextFormat.h"
#include "services/Utils.h"

// Offers a rewarded video on one panel: init builds the labels with placeholder text, and onShow
// fills them for either a revive or a refresh and starts the fade-in. Watching only asks the host
// to play the video and leaves the dialog open. Declining depends on the revive flag stored by
// onShow: a refresh offer just closes, while a revive offer asks the host for game over and fades
// out.
bool WatchVideoDialog::init() {
    if (!initDialog(kDimAlpha))
        return false;
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();

    // Panel, title, description and count are placed from this height and move together; the
    // buttons are placed from the screen centre and have to be adjusted separately.
    const float panelY = height * 0.5f + 150;
    if (auto panel = FindUtils::getDialog()) {
        panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        panel->setPosition(width * 0.5f, panelY);
        addChild(panel.get(), 1);
    }
    auto title = makeLabel("REVIVE", 84);
    title->setPosition(width * 0.5f, panelY + 255);
    addChild(title.get(), kLabelZ, kTitleTag);

    auto description = makeLabel("DESC", 60);
    description->setPosition(width * 0.5f, panelY - 50);
    addChild(description.get(), kLabelZ, kContentTag);

    auto countLabel = makeLabel("COUNT", 50);
    countLabel->setTextColor(eng::Color4B(0, 255, 0, 255));
    countLabel->setPosition(width * 0.5f, panelY - 200);
    addChild(countLabel.get(), kLabelZ, kCountLabelTag);

    auto watch = FindUtils::getBtnWatch();
    // Anchored by its top edge, so a taller image grows downwards and keeps its distance from the
    // count text above.
    watch->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    watch->setPosition(0, -220);
    watch->setCallback([this](eng::Ref* sender) { onWatchVideo(sender); });

    auto close = FindUtils::getBtnClose();
    close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    close->setPosition(400, 400);
    close->setCallback([this](eng::Ref* sender) { onClose(sender); });

    auto menu = eng::Menu::create(watch.get(), close.get());
    menu->setCascadeOpacityEnabled(true);
    menu->setPosition(Utils::getScreenCenter());
    addChild(menu.get(), kMenuZ, kMenuTag);

    setOpacity(0);
    return true;
}

void WatchVideoDialog::onShow(const std::string& mode, bool reviveOffer, int refreshCount) {
    addTouchEvent();
    // Both values are set before the texts below are chosen from them; revive also decides later
    // what onClose does.
    count = refreshCount;
    revive = reviveOffer;
    setModeName(mode);
    LanUtils* texts = LanUtils::getInstance();
    if (auto* title = dynamic_cast<eng::Label*>(getChildByTag(kTitleTag)))
        title->setString(texts->getLocalString(revive ? "REVIVE_TITLE" : "REFRESH_TITLE"));
    if (auto* content = dynamic_cast<eng::Label*>(getChildByTag(kContentTag)))
        content->setString(texts->getLocalString(revive ? "REVIVE_CONTENT" : "REFRESH_CONTENT"));
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(kCountLabelTag)))
        label->setString(game::formatTextWithNumber(texts->getLocalString("WATCH_TIME"), count));
    runAction(eng::FadeIn::create(kShowFadeSeconds));
}

void WatchVideoDialog::onWatchVideo(eng::Ref*) {
    SoundUtils::playClick();
    // The offer stays up while the video plays; the scene closes it when the reward comes.
    if (DialogHost* host = getHost())
        host->showRewardVideo();
}

void WatchVideoDialog::onClose(eng::Ref*) {
    SoundUtils::playClick();
    // Stops taking touches right away, since a declined revive stays on screen for a while as it
    // fades over the game-over dialog.
    removeTouchEvent();
    if (revive)
        onGiveUp();
    else
        closeNow();
}

void WatchVideoDialog::onGiveUp() {
    // Without a host the offer still fades away, but no game over follows.
    if (DialogHost* host = getHost())
        host->showGameOver();
    closeWithFade();
}
