// The game-over dialog.
#include "dialogs/LevelCompleteDialog.h"

#include "dialogs/SceneSwitch.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/CommonAd.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

bool LevelCompleteDialog::init() {
    if (!initDialog(kDimAlpha))
        return false;
    eng::Layer* content = addTitledBanner("Game Over", "GAME_OVER", 84, 50);
    const float contentWidth = content->getContentSize().width;
    const float bannerY = getTitledBannerY();

    auto scoreLabel = makeLabel("001", 72);
    scoreLabel->setPosition(contentWidth * 0.5f, bannerY - 70);
    FindUtils::addStrokeForLabel(scoreLabel.get());
    content->addChild(scoreLabel.get(), 200, kScoreLabelTag);

    auto home = FindUtils::getBtnHomeLarge();
    home->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    home->setPosition(-150, 100);
    home->setCallback([this](eng::Ref* sender) { onHome(sender); });

    auto restart = FindUtils::getBtnRetryLarge();
    restart->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    restart->setPosition(150, 100);
    restart->setCallback([this](eng::Ref* sender) { onRestart(sender); });

    const float bottomRowY = restart->getPositionY() - 300;
    auto moreGames = FindUtils::getBtnMoreGame();
    moreGames->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    moreGames->setPosition(-220, bottomRowY);
    moreGames->setCallback([this](eng::Ref* sender) { onMoreGame(sender); });

    auto sound = makeSoundToggle([this](eng::Ref* sender) { onSound(sender); });
    sound->setTag(kSoundToggleTag);
    sound->setPosition(0, bottomRowY);

    auto rank = FindUtils::getBtnRank();
    rank->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    rank->setPosition(220, bottomRowY);
    rank->setCallback([this](eng::Ref* sender) { onRank(sender); });

    auto menu =
        eng::Menu::create(restart.get(), home.get(), sound.get(), moreGames.get(), rank.get());
    menu->setPosition(Utils::getScreenCenter());
    content->addChild(menu.get(), kMenuZ, kMenuTag);
    return true;
}

void LevelCompleteDialog::onShow(const std::string& mode, int finalScore) {
    addTouchEvent();
    score = finalScore;
    setModeName(mode);
    if (eng::Node* content = getChildByTag(kContentLayerTag)) {
        if (auto* label = dynamic_cast<eng::Label*>(content->getChildByTag(kScoreLabelTag)))
            label->setString(Utils::convertToString(score));
    }
    fadeInFromTransparent(kShowFadeSeconds);
    if (CommonAd::showFullScreenAd())
        CommonAd::hideBannerAd();
}

bool LevelCompleteDialog::onTouchBegan(eng::Touch*, eng::Event*) {
    // The dialog's only actions are its fades: the fade-in of its opening, still running, would
    // bring it back under a resting finger.
    stopAllActions();
    runAction(eng::FadeOut::create(kTouchFadeSeconds));
    return true;
}

void LevelCompleteDialog::onTouchEnded(eng::Touch*, eng::Event*) {
    stopAllActions();
    runAction(eng::FadeIn::create(kTouchFadeSeconds));
}

void LevelCompleteDialog::onHome(eng::Ref*) {
    SoundUtils::playClick();
    closeNow();
    SceneSwitch::goHome();
}

void LevelCompleteDialog::onRestart(eng::Ref*) {
    SoundUtils::playClick();
    // The new scene is asked for first; closing removes this dialog and the name with it.
    const std::string mode = getModeName();
    SceneSwitch::restartGame(mode);
    closeNow();
}

void LevelCompleteDialog::onSound(eng::Ref*) {
    toggleSound();
}

void LevelCompleteDialog::onMoreGame(eng::Ref*) {
    SoundUtils::playClick();
}

void LevelCompleteDialog::onRank(eng::Ref*) {
    SoundUtils::playClick();
}
