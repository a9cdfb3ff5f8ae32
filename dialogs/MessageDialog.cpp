// The toast over the board.
#include "dialogs/MessageDialog.h"

#include "dialogs/ModalDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "services/FindUtils.h"
#include "services/GameLabel.h"
#include "services/Utils.h"

namespace {
constexpr float kBannerHeight = 250;
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 1.0f;
} // namespace

// Leaves the toast built but fully transparent, with placeholder text. Opacity cascades, so the
// one fade onShow runs on the root carries banner and text together.
bool MessageDialog::init() {
    if (!eng::Layer::init())
        return false;
    setContentSize(eng::Size(Utils::getDisplayWidth(), Utils::getDisplayHeight()));
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setPosition(Utils::getScreenCenter());
    setCascadeOpacityEnabled(true);

    addRedBanner(this, Utils::getDisplayHeight() * 0.5f, kBannerHeight);
    auto text = game::makeGameLabel("abc", Utils::getFontEmbed(), 64);
    text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    text->setPosition(Utils::getScreenCenter());
    FindUtils::addStrokeForLabel(text.get());
    addChild(text.get(), 600, kTextTag);
    setOpacity(0);
    return true;
}

void MessageDialog::onShow(const std::string& text) {
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(kTextTag)))
        label->setString(text);
    // The sequence is the toast's whole life: 0.3 seconds in, 1.0 held, 0.3 out, then removal, 1.6
    // seconds in all. The caller has nothing to close.
    runAction(eng::Sequence::create(eng::FadeOut::create(0), eng::FadeIn::create(kFadeSeconds),
                                    eng::DelayTime::create(kHoldSeconds),
                                    eng::FadeOut::create(kFadeSeconds),
                                    eng::CallFunc::create([this] { removeSelf(); })));
}

void MessageDialog::removeSelf() {
    // Removal can drop the parent's last reference while this method still runs, so a local one
    // keeps the object alive until it returns.
    eng::RefPtr<MessageDialog> keep = this;
    removeFromParentAndCleanup(true);
}
