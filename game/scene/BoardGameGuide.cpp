// The tutorial of a mode's first game: the text panel, the shining target cells and the hand
// that shows the step's move, and the hand-over from one step to the next.
#include "game/scene/BoardGameScene.h"

#include "data/UserData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "rules/TutorialData.h"
#include "services/FindUtils.h"
#include "services/Utils.h"

namespace game {

// Fills guide.info from the tutorial data for state.guideStep, shows the panel and, for the steps
// with a move to make, hands over to startGuideStep.
template <class Views> void BoardGameScene<Views>::showNextGuide() {
    const auto& steps = rules.tutorial->steps;
    // A step past the end shows the last one: with three steps, 5 becomes index 2. The list must
    // not be empty, since the upper bound would then be -1.
    const int index = std::clamp(state.guideStep, 0, static_cast<int>(steps.size()) - 1);
    const GuideStep& step = steps[index];

    guideInfo info;
    info.step = step.step;
    info.traySlot = step.traySlot;
    // The row goes into x and the column into y. startGuideStep reads them back in that order, so
    // the two must change together.
    for (const hexPosition& cell : step.targets) {
        info.targetCells.push_back(
            eng::Vec2(static_cast<float>(cell.row), static_cast<float>(cell.col)));
    }
    info.handRow = static_cast<float>(step.handCell.row);
    info.handCol = static_cast<float>(step.handCell.col);
    info.panelY = step.panelYAboveBoard + view.boardCellLayer->getPositionY();
    guide.info = info;

    // The hand is created once, found again by its tag and reused. It stays invisible until
    // startGuideStep fades it in.
    if (!view.guideLayer->getChildByTag(layout.handTag)) {
        eng::RefPtr<eng::Sprite> hand = FindUtils::getHand();
        if (hand) {
            // The pointing finger tip is the picture's top-left corner.
            hand->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
            hand->setOpacity(0);
            view.guideLayer->addChild(hand, 200, layout.handTag);
        }
    }
    view.guidePanel->onShow(guide.info);
    // From step 2 on there is only the panel, with no shining cells and no moving hand.
    if (info.step >= 2) {
        return;
    }
    startGuideStep(step);
}

// Relies on showNextGuide having set guide.info for the same step.
template <class Views> void BoardGameScene<Views>::startGuideStep(const GuideStep& step) {
    for (const eng::Vec2& cell : guide.info.targetCells) {
        if (Bg* bg = findBackground({static_cast<int>(cell.x), static_cast<int>(cell.y)})) {
            // Remembered so that onGuideStepComplete can stop the shine on exactly these cells.
            guide.targetCells.push_back(bg);
            bg->shineForMatch();
        }
    }
    eng::Node* hand = view.guideLayer->getChildByTag(layout.handTag);
    Bg* handCell = findBackground(step.handCell);
    if (!hand || !handCell) {
        return;
    }
    // Without this an earlier endless loop would keep running and pull the hand to other places.
    hand->stopAllActions();
    const eng::Vec2 start = getShapePositionByIndex(step.traySlot);
    // The guide layer covers the screen exactly, so world coordinates are its own.
    const eng::Vec2 end = view.guideLayer->convertToNodeSpace(
        view.boardCellLayer->convertToWorldSpace(handCell->getPosition()));
    // One round takes 2.3 s. The zero-length move puts the hand back at the tray while it is faded
    // out, so the jump is not seen.
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(0.0f, start), eng::FadeIn::create(0.1f), eng::DelayTime::create(0.3f),
        eng::MoveTo::create(1.5f, end), eng::DelayTime::create(0.2f), eng::FadeOut::create(0.2f))));
}

// Clears away the current step's hand, shine and panel first, then moves guideStep on and
// schedules the next panel. With guideStep already at 2 it only clears.
template <class Views> void BoardGameScene<Views>::onGuideStepComplete(float delay) {
    if (eng::Node* hand = view.guideLayer->getChildByTag(layout.handTag)) {
        hand->stopAllActions();
        hand->setOpacity(0);
    }
    for (const eng::RefPtr<Bg>& bg : guide.targetCells) {
        bg->stopShine();
    }
    // startGuideStep appends to this list, so leftovers would mix with the next step's cells.
    guide.targetCells.clear();
    view.guidePanel->onHide();

    // showNextGuide reads state.guideStep when the delay is over, so it shows the step set in the
    // branches below.
    auto showAfterDelay = [this, delay] {
        runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                        eng::CallFunc::create([this] { showNextGuide(); })));
    };
    if (state.guideStep == 0) {
        state.guideStep = 1;
        showAfterDelay();
    } else if (state.guideStep == 1) {
        // From here on the game is an ordinary one that a later start resumes, from the
        // tutorial's board and score.
        state.guideRunning = false;
        // guideRunning is already false here, which also lets onPause open its dialog from now on,
        // even while the last panel is still to come.
        saveBoardInfoToDisk();
        saveShapeInfoToDisk();
        saveSettledScore();
        state.guideStep = 2;
        hideRefreshControls();
        showAfterDelay();
    }
}

// Needed because the templates are defined in this .cpp: each member used elsewhere must be
// instantiated for both view types.
#define TILMORAN_INSTANTIATE(V)                                                                    \
    template void BoardGameScene<V>::showNextGuide();                                              \
    template void BoardGameScene<V>::startGuideStep(const GuideStep&);                             \
    template void BoardGameScene<V>::onGuideStepComplete(float);
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
