// The rating prompt.
#include "dialogs/VoteDialog.h"

#include "data/UserData.h"
#include "dialogs/DialogHost.h"
#include "dialogs/StarRating.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "host/AndroidUtils.h"
#include "services/FindUtils.h"
#include "services/GameLabel.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

namespace {
// Runs a rating prompt in two steps. The star widget reports each tap through setRating, which
// reveals the submit button; onSubmit then either closes with a thank-you message or, for five
// stars, turns the same dialog into the store step, whose button leads to onVote. The widgets are
// built once in init and found later by tag, so the steps only change visibility and text.
// Submitting or tapping the store button records the vote, while closing does not.
constexpr float kDescriptionWidth = 840;
} // namespace

bool VoteDialog::init() {
    if (!initDialog(kDimAlphaRating))
        return false;
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();

    auto title = makeLabel("How do you like us?", 72);
    title->setPosition(width * 0.5f, height * 0.5f + 450);
    addChild(title.get(), kLabelZ, kTitleTag);

    auto description =
        game::makeGameLabel(LanUtils::getInstance()->getLocalString("RATE_US_DESC"),
                            Utils::getFontEmbed(), 60, eng::Size(kDescriptionWidth, 0));
    description->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    description->setPosition(width * 0.5f, height * 0.5f + 120);
    // Sits on the same spot as the stars, so the two take turns: this text stays hidden until
    // askForGooglePlayReview hides the stars.
    description->setVisible(false);
    addChild(description.get(), kLabelZ, kDescriptionTag);

    auto stars = StarRating::create();
    stars->setPosition(width * 0.5f, height * 0.5f + 120);
    addChild(stars.get(), kLabelZ, kStarsTag);

    auto submit = FindUtils::getBtnSubmit();
    submit->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    submit->setPosition(0, -240);
    submit->setScale(1);
    // Hidden until setRating runs, so a star has to be picked before the player can submit.
    submit->setVisible(false);
    submit->setTag(kSubmitTag);
    submit->setCallback([this](eng::Ref* sender) { onSubmit(sender); });

    auto store = FindUtils::getBtnPlayStore();
    store->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Takes the exact place of submit, so the two must not be visible together.
    store->setPosition(submit->getPosition());
    store->setVisible(false);
    store->setTag(kStoreTag);
    store->setCallback([this](eng::Ref* sender) { onVote(sender); });

    auto close = FindUtils::getBtnClose();
    close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Level with the title the button would cover the end of "How do you like us?" at this
    // size, so it sits in the corner above it.
    close->setPosition(400, 560);
    close->setScale(0.9f);
    close->setCallback([this](eng::Ref* sender) { onClose(sender); });

    auto menu = eng::Menu::create(submit.get(), store.get(), close.get());
    menu->setCascadeOpacityEnabled(true);
    menu->setPosition(Utils::getScreenCenter());
    addChild(menu.get(), kMenuZ, kMenuTag);

    // The fade in onShow starts from the current opacity, so without this the prompt would appear
    // at once.
    setOpacity(0);
    return true;
}

void VoteDialog::onShow(const std::string& mode) {
    addTouchEvent();
    setModeName(mode);
    runAction(eng::FadeIn::create(kShowFadeSeconds));
}

void VoteDialog::setRating(int stars) {
    rating = stars;
    // The buttons are children of the menu, not of the dialog, so the tag search has to go through
    // the menu first.
    if (eng::Node* menu = getChildByTag(kMenuTag)) {
        if (eng::Node* submit = menu->getChildByTag(kSubmitTag))
            submit->setVisible(true);
    }
}

void VoteDialog::askForGooglePlayReview() {
    if (eng::Node* menu = getChildByTag(kMenuTag)) {
        if (eng::Node* submit = menu->getChildByTag(kSubmitTag))
            submit->setVisible(false);
        if (eng::Node* store = menu->getChildByTag(kStoreTag))
            store->setVisible(true);
    }
    if (eng::Node* stars = getChildByTag(kStarsTag))
        stars->setVisible(false);
    if (auto* title = dynamic_cast<eng::Label*>(getChildByTag(kTitleTag)))
        title->setString("Thank you");
    if (auto* description = dynamic_cast<eng::Label*>(getChildByTag(kDescriptionTag))) {
        description->setString("Thank you for loving us.\nWe will be very appreciated if you "
                               "could vote us on \nGoogle Play");
        description->setVisible(true);
    }
}

void VoteDialog::onSubmit(eng::Ref*) {
    // Stored before the score is looked at, so one to four stars count as a vote too, and five
    // stars count even if the player then closes the store step.
    UserData::sharedUserData()->setHasVoted(true);
    SoundUtils::playClick();
    if (rating == 5) {
        askForGooglePlayReview();
        // The prompt stays open for the store step; lower scores go on to the message and the
        // close.
        return;
    }
    if (DialogHost* host = getHost())
        host->showMessage("Thank you for your feedback!");
    closeNow();
}

void VoteDialog::onVote(eng::Ref*) {
    UserData::sharedUserData()->setHasVoted(true);
    SoundUtils::playClick();
    closeNow();
    AndroidUtils::showVoteUs();
}

void VoteDialog::onClose(eng::Ref*) {
    SoundUtils::playClick();
    closeNow();
}
