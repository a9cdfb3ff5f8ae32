// The tutorial's text panel: a title and a description over a plate, shown for one guide step.
#pragma once

#include "engine/scene/Layer.h"
#include "game/views/GuideInfo.h"
#include "rules/TutorialData.h"

class GuideTextPanel : public eng::Layer {
public:
    static constexpr int kTitleTag = 10001;
    static constexpr int kDescriptionTag = 10002;

    ENG_CREATE_FUNC(GuideTextPanel)
    bool init() override;

    // Shows the step's texts centred across the screen at the info's panelY (in the scene's
    // space: the step's height above the board plus the board's centre) and fades in. The
    // closing step hides itself 5 s later whatever the player does; showing any step again
    // cancels that.
    void onShow(const guideInfo& info);
    // The same straight from a tutorial table entry.
    void onShow(const game::GuideStep& step, float panelY);
    void onHide();

    GuideTextPanel() = default;

private:
    void show(int step, float panelY);
};
