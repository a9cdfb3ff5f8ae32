// The five-star widget of the rating prompt.
#include "dialogs/StarRating.h"

#include "dialogs/VoteDialog.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "services/FindUtils.h"
#include "services/MenuButton.h"

namespace {
// Builds a row of five tappable stars and, over each, a hidden lit copy that shows the score. A
// tap goes through onStarClick, which lights the stars up to the tapped one, keeps the number in
// rating and passes it to the VoteDialog that holds the widget as a direct child.
constexpr float kWidth = 861;
constexpr float kHeight = 256;
constexpr float kStarPitch = 140;
} // namespace

bool StarRating::init() {
    if (!eng::Layer::init())
        return false;
    setContentSize(eng::Size(kWidth, kHeight));
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);

    const eng::Vec2 middle(430, 128);
    if (auto background = FindUtils::getRatingBg()) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(middle);
        addChild(background.get(), 200);
    }
    auto stars = eng::Menu::create();
    stars->setCascadeOpacityEnabled(true);
    stars->setPosition(middle);
    for (int k = 1; k <= kStarCount; ++k) {
        auto button = FindUtils::getBtnStar();
        button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Relative to the menu at x 430, so star 1 lands at 150 and star 5 at 710, the same spots
        // as the lit copies placed in layer coordinates below.
        button->setPosition(kStarPitch * k - 420, 0);
        button->setCallback([this, k](eng::Ref* sender) { onStarClick(sender, k); });
        stars->addChild(button.get());

        if (auto lit = FindUtils::getStar()) {
            lit->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            lit->setPosition(kStarPitch * k + 10, 128);
            lit->setVisible(false);
            addChild(lit.get(), 701, kLitStarTagBase + k);
        }
    }
    addChild(stars.get(), 700);
    return true;
}

void StarRating::onStarClick(eng::Ref*, int index) {
    for (int j = 1; j <= kStarCount; ++j) {
        if (eng::Node* lit = getChildByTag(kLitStarTagBase + j))
            lit->setVisible(index >= j);
    }
    rating = index;
    // Under a parent of another type the cast gives null and the widget just keeps its own rating.
    if (auto* dialog = dynamic_cast<VoteDialog*>(getParent()))
        dialog->setRating(index);
}
