// The game-over dialog.
#include "dialogs/LevelCompleteDialog.h"

#include "data/UserData.h"
#include "dialogs/SceneSwitch.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/AndroidUtils.h"
#include "host/CommonAd.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

#include <memory>

namespace {
// The record's gold, and the burst colours thrown out behind it.
const eng::Color3B kRecordColour(255, 214, 64);
// Each number picks a particle file: 1 becomes "particle/1.plist". celebrateNewBest starts one
// burst per entry.
constexpr int kBurstColours[] = {1, 3, 5};
constexpr int kCountUpSteps = 24;
// Below the banner's lower edge and above the home and restart buttons.
constexpr float kBestBelowBanner = 195;
// Above the banner's upper edge.
constexpr float kRecordAboveBanner = 190;
} // namespace

// Builds every label and button with placeholder text; onShow fills in the real values later. The
// score label lives in the content layer while the best and record labels are children of the
// dialog itself, so each must be looked up under its own parent.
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

    // The best and the record sit off the banner, over the dimmed board, outlined like the
    // play scene's header labels.
    auto best = makeLabel("BEST 0", 48);
    best->setPosition(contentWidth * 0.5f, bannerY - kBestBelowBanner);
    FindUtils::addStrokeForLabel(best.get());
    addChild(best.get(), kContentZ + 1, kBestLabelTag);

    auto record = makeLabel(LanUtils::getInstance()->getLocalString("NEW_BEST"), 64);
    record->setPosition(contentWidth * 0.5f, bannerY + kRecordAboveBanner);
    record->setColor(kRecordColour);
    FindUtils::addStrokeForLabel(record.get());
    // Stays hidden after an ordinary game; celebrateNewBest is what reveals it.
    record->setVisible(false);
    addChild(record.get(), kContentZ + 1, kNewBestLabelTag);

    auto home = FindUtils::getBtnHomeLarge();
    home->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The menu sits on the screen centre, so item positions are offsets from there: this button is
    // 150 left of centre and 100 above it.
    home->setPosition(-150, 100);
    home->setCallback([this](eng::Ref* sender) { onHome(sender); });

    auto restart = FindUtils::getBtnRetryLarge();
    restart->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    restart->setPosition(150, 100);
    restart->setCallback([this](eng::Ref* sender) { onRestart(sender); });

    // 100 - 300 puts the bottom row 200 below the screen centre.
    const float bottomRowY = restart->getPositionY() - 300;
    auto moreGames = FindUtils::getBtnMoreGame();
    // The outer buttons are anchored by their outer edges, this one at -220 and the rank button at
    // +220, so the row keeps its width whatever the size of the pictures.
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

void LevelCompleteDialog::onShow(const std::string& mode, int finalScore, bool setNewBest) {
    // Touches are claimed from here on, not from init; until then findTopDialog passes over the
    // dialog.
    addTouchEvent();
    // Must be set before celebrateNewBest, which counts up to this member.
    score = finalScore;
    // A game that scored nothing beat nothing, whatever it was told.
    newBest = setNewBest && finalScore > 0;
    setModeName(mode);
    if (eng::Node* content = getChildByTag(kContentLayerTag)) {
        if (auto* label = dynamic_cast<eng::Label*>(content->getChildByTag(kScoreLabelTag)))
            label->setString(Utils::convertToString(score));
    }
    // The best is read from the stored data at this moment, so a new best has to be stored before
    // onShow is called, or the old one is shown.
    if (auto* best = getChildByTag<eng::Label>(kBestLabelTag))
        best->setString(LanUtils::getInstance()->getLocalFormat(
            "BEST", UserData::sharedUserData()->getBestScore(mode)));
    // Comes after the final score was written to the label, because the celebration sets it back
    // to "0". The other way round, the final score would flash up before the count.
    if (newBest)
        celebrateNewBest();
    fadeInFromTransparent(kShowFadeSeconds);
    // The banner ad is hidden only when the full-screen ad call reports success.
    if (CommonAd::showFullScreenAd())
        CommonAd::hideBannerAd();
}

// Starts two action chains at the same moment, one on the score label and one on the record label.
// They meet only through kCountUpSeconds: the record waits exactly as long as the score takes to
// count, so a change to one duration must keep both in step.
void LevelCompleteDialog::celebrateNewBest() {
    // The flourish runs on the labels, not on the dialog: the peek stops the dialog's own fades.
    eng::Node* content = getChildByTag(kContentLayerTag);
    auto* scoreLabel = content ? content->getChildByTag<eng::Label>(kScoreLabelTag) : nullptr;
    if (scoreLabel) {
        scoreLabel->setString("0");
        // The counter is shared through a pointer because the lambda cannot change what it
        // captured by value, and copies of the lambda must go on with the same count.
        auto step = std::make_shared<int>(0);
        const int finalScore = score;
        auto tick = eng::CallFunc::create([scoreLabel, step, finalScore] {
            ++*step;
            // Multiplying before dividing keeps the steps even and makes the last one exact: a
            // score of 1000 shows 41, then 83, 500 at step 12 and 1000 at step 24. The wide type
            // is needed because a score above about 89 million times 24 no longer fits an int.
            const long long shown = static_cast<long long>(finalScore) * *step / kCountUpSteps;
            scoreLabel->setString(Utils::convertToString(static_cast<int>(shown)));
        });
        scoreLabel->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::DelayTime::create(kCountUpSeconds / kCountUpSteps),
                                  tick.get())
                .get(),
            kCountUpSteps));
    }
    auto* record = getChildByTag<eng::Label>(kNewBestLabelTag);
    if (!record)
        return;
    record->setVisible(true);
    // Starts from nothing so that the scale action below can pop the label up to full size.
    record->setScale(0.0f);
    const eng::Vec2 at = record->getPosition();
    auto burst = eng::CallFunc::create([this, at] {
        for (const int colour : kBurstColours) {
            auto puff = eng::ParticleSystemQuad::create("particle/" +
                                                        Utils::convertToString(colour) + ".plist");
            if (!puff)
                continue;
            puff->setPosition(at);
            // One step below the record label, so the burst shows behind the text.
            addChild(puff.get(), kContentZ);
            // Each burst removes itself after two seconds; otherwise it would stay a child of the
            // dialog.
            puff->runAction(
                eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
        }
        SoundUtils::playBonus(3);
    });
    // Wait 0.8 seconds, throw the burst, then grow for the remaining 0.35 seconds, slightly past
    // full size and back.
    record->runAction(eng::Sequence::create(
        eng::DelayTime::create(kCountUpSeconds), burst.get(),
        eng::EaseBackOut::create(eng::ScaleTo::create(kRecordShownSeconds - kCountUpSeconds, 1.0f))
            .get()));
}

bool LevelCompleteDialog::onTouchBegan(eng::Touch*, eng::Event*) {
    // The dialog's only actions are its fades: the fade-in of its opening, still running, would
    // bring it back under a resting finger.
    stopAllActions();
    runAction(eng::FadeOut::create(kTouchFadeSeconds));
    return true;
}

void LevelCompleteDialog::onTouchEnded(eng::Touch*, eng::Event*) {
    // A tap shorter than the 0.2 second fade-out would otherwise leave both fades running against
    // each other.
    stopAllActions();
    runAction(eng::FadeIn::create(kTouchFadeSeconds));
}

void LevelCompleteDialog::onHome(eng::Ref*) {
    SoundUtils::playClick();
    // Closing may destroy the dialog, so nothing after this line may use its members; goHome is
    // static and needs none.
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
    // No click is played here, unlike in the other handlers, because toggleSound plays it after
    // flipping the switch.
    toggleSound();
}

void LevelCompleteDialog::onMoreGame(eng::Ref*) {
    SoundUtils::playClick();
    AndroidUtils::showMoreGames();
}

void LevelCompleteDialog::onRank(eng::Ref*) {
    SoundUtils::playClick();
    AndroidUtils::showLeaderboard();
}
