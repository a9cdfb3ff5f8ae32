// The pause menu.
#include "dialogs/PauseDialog.h"

#include "dialogs/DialogHost.h"
#include "dialogs/SceneSwitch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/CommonAd.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

namespace {
// The pause menu comes in faster than the other dialogs.
constexpr float kPauseFadeSeconds = 0.3f;
} // namespace

bool PauseDialog::init() {
    if (!initDialog(kDimAlpha))
        return false;
    eng::Layer* content = addTitledBanner("PAUSE GAME", "PAUSE", 92, 3);

    auto resume = FindUtils::getBtnResume();
    resume->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    resume->setPosition(0, 100);
    resume->setCallback([this](eng::Ref* sender) { onResume(sender); });

    auto restart = FindUtils::getBtnRetry();
    restart->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    restart->setPosition(285, 100);
    restart->setCallback([this](eng::Ref* sender) { onRestart(sender); });

    auto home = FindUtils::getBtnHome();
    home->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    home->setPosition(-285, 100);
    home->setCallback([this](eng::Ref* sender) { onHome(sender); });

    auto sound = makeSoundToggle([this](eng::Ref* sender) { onSound(sender); });
    sound->setTag(kSoundToggleTag);
    sound->setPosition(0, resume->getPositionY() - 300);

    auto menu = eng::Menu::create(resume.get(), restart.get(), home.get(), sound.get());
    menu->setPosition(Utils::getScreenCenter());
    content->addChild(menu.get(), kMenuZ, kMenuTag);
    return true;
}

void PauseDialog::onShow(const std::string& mode) {
    setModeName(mode);
    addTouchEvent();
    fadeInFromTransparent(kPauseFadeSeconds);
}

void PauseDialog::onHide() {
    closeNow();
    CommonAd::showBannerAd();
    CommonAd::initFullScreenAd(AdType::Interstitial);
}

void PauseDialog::onResume(eng::Ref*) {
    // The scene is told after the dialog has gone, so whatever waited for the player (the
    // end-of-game decision) finds no pause menu in its way. Restart and home leave the scene
    // instead, and nothing there may be scheduled any more.
    DialogHost* host = getHost();
    eng::RefPtr<PauseDialog> keep = this;
    onHide();
    if (host)
        host->onPauseDialogClosed();
}

void PauseDialog::onRestart(eng::Ref*) {
    SceneSwitch::restartGame(getModeName());
    SoundUtils::playClick();
    onHide();
    if (CommonAd::showFullScreenAd())
        CommonAd::hideBannerAd();
}

void PauseDialog::onHome(eng::Ref*) {
    SoundUtils::playClick();
    onHide();
    SceneSwitch::goHome();
}

void PauseDialog::onSound(eng::Ref*) {
    toggleSound();
}
