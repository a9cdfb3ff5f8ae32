// Building the tutorial's text panel and fading it in and out.
#include "game/views/GuideTextPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/label/Label.h"
#include "game/views/ViewSprites.h"
#include "services/FindUtils.h"
#include "services/GameLabel.h"
#include "services/LanUtils.h"
#include "services/Utils.h"

#include <string>

namespace {

// Builds the tutorial panel once, a plate with a title and a description, and reuses it for each
// step by replacing the texts and fading the whole layer. Both onShow overloads end in show, which
// derives the text keys from the step number. Showing and hiding each stop the panel's running
// actions first, so a hide scheduled by one step cannot fire during a later one.
constexpr float kFadeSeconds = 0.2f;
constexpr float kClosingMessageSeconds = 5.0f;
constexpr int kClosingStep = 2;
constexpr int kTextZ = 600;

// The panel keeps its tagged children whatever happens to the font.
eng::RefPtr<eng::Label> makeLabel(const char* text, float size, const eng::Size& dimensions) {
    return game::makeGameLabel(text, Utils::getFontEmbed(), size, dimensions);
}

} // namespace

bool GuideTextPanel::init() {
    if (!eng::Layer::init()) {
        return false;
    }
    // The fades run on the panel itself, so its opacity has to reach the plate and both labels;
    // without this they would not fade with it.
    setCascadeOpacityEnabled(true);
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    setContentSize(eng::Size(960, 300));

    auto background = game::orEmptySprite(FindUtils::getGuideTextBg());
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(480, 150);
    addChild(background, 0);

    // The text is a placeholder that show replaces through the tag, as it does for the
    // description.
    auto title = makeLabel("TITLE", 60, eng::Size::ZERO);
    title->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    title->setPosition(480, 232);
    addChild(title, kTextZ, kTitleTag);

    // Fixed to 900 wide so that long texts wrap inside the plate.
    auto description = makeLabel("DESC", 48, eng::Size(900, 0));
    description->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    description->setPosition(480, 100);
    addChild(description, kTextZ, kDescriptionTag);
    return true;
}

void GuideTextPanel::onShow(const guideInfo& info) {
    show(info.step, info.panelY);
}

void GuideTextPanel::onShow(const game::GuideStep& step, float panelY) {
    show(step.step, panelY);
}

void GuideTextPanel::show(int step, float panelY) {
    // The number is the suffix of both keys: step 2 looks up GUIDE_TITLE_2 and GUIDE_TEXT_2, so a
    // new step needs both entries in the language texts.
    const std::string number = std::to_string(step);
    LanUtils* texts = LanUtils::getInstance();
    getChildByTag<eng::Label>(kTitleTag)->setString(
        texts->getLocalString(("GUIDE_TITLE_" + number).c_str()));
    getChildByTag<eng::Label>(kDescriptionTag)
        ->setString(texts->getLocalString(("GUIDE_TEXT_" + number).c_str()));

    // Cancels an unfinished fade and also the closing step's pending hide.
    stopAllActions();
    setPosition(Utils::getDisplayWidth() / 2, panelY);
    runAction(eng::FadeIn::create(kFadeSeconds));
    // The closing step hides itself. Its delay runs alongside the fade-in, not after it, so the
    // fade-out starts about 5 s after showing and ends about 5.2 s after.
    if (step == kClosingStep) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kClosingMessageSeconds),
                                        eng::CallFunc::create([this] { onHide(); })));
    }
}

void GuideTextPanel::onHide() {
    // An early hide also cancels the closing timer here. When the timer itself made the call, this
    // stops the sequence that is just ending.
    stopAllActions();
    // Only the opacity changes: the panel stays attached to its parent, ready for the next show.
    runAction(eng::FadeOut::create(kFadeSeconds));
}
