// The no-move banner.
#include "dialogs/NoMoveDialog.h"

#include "data/UserData.h"
#include "dialogs/DialogHost.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/TextFormat.h"
#include "services/Utils.h"

namespace {
constexpr float kHoldSeconds = 2.0f;
constexpr float kBannerHeight = 280;
} // namespace

// Prepares both forms of the banner. The buttons and the count are built only for simplified
// Chinese, so onShow has to test their pointers before using them.
bool NoMoveDialog::init() {
    if (!initDialog(kDimAlpha))
        return false;
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();

    auto layer = makeDialogContentLayer();
    addChild(layer.get(), kContentZ, kContentLayerTag);
    content = layer.get();

    const float bannerY = height * 0.5f + 100;
    // Banner and title go into the content layer, so onShow can raise them together while the
    // buttons and count, children of the dialog, stay in place.
    addRedBanner(content, bannerY, kBannerHeight);
    auto title = makeLabel(LanUtils::getInstance()->getLocalString("NO_MOVE"), 84);
    title->setPosition(width * 0.5f, bannerY);
    content->addChild(title.get(), kLabelZ);

    if (Utils::isChineseSimplified()) {
        auto revive = FindUtils::getBtnReviveFree();
        revive->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        revive->setPosition(0, -50);
        revive->setCallback([this](eng::Ref* sender) { onRevive(sender); });
        const eng::Size reviveSize = revive->getContentSize();

        auto giveUp = FindUtils::getBtnClose();
        giveUp->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        giveUp->setScale(0.8f);
        // With a revive button 120 high this gives -320, measured from the screen centre like all
        // the menu's items.
        giveUp->setPosition(0, -50 - reviveSize.height - 150);
        giveUp->setCallback([this](eng::Ref* sender) { onGiveUp(sender); });

        // The count is not in the menu and needs full screen positions. On a 1080 by 1920 display
        // with a button 400 wide it lands at (790, 910): 50 past the button's right edge and level
        // with its centre.
        const eng::Vec2 countAt(width * 0.5f + reviveSize.width * 0.5f + 50, height * 0.5f - 50);
        if (auto plate = FindUtils::getLabelBg()) {
            plate->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            plate->setScale(0.5f);
            plate->setPosition(countAt);
            plate->setVisible(false);
            addChild(plate.get(), kLabelZ, kCountBackgroundTag);
            countBackground = plate.get();
        }
        auto label = makeLabel("01", 50);
        // Centred on its plate: lifted any higher, the digits of our font reach over the plate's
        // upper rim (the plate is only 55 points tall).
        label->setPosition(countAt);
        FindUtils::addStrokeForLabel(label.get());
        label->setVisible(false);
        addChild(label.get(), kLabelZ + 1, kCountLabelTag);
        countLabel = label.get();

        auto buttons = eng::Menu::create(revive.get(), giveUp.get());
        buttons->setCascadeOpacityEnabled(true);
        buttons->setPosition(Utils::getScreenCenter());
        addChild(buttons.get(), kMenuZ, kMenuTag);
        menu = buttons.get();
    }
    // Both paths in onShow start with a fade-in, which needs a transparent dialog.
    setOpacity(0);
    return true;
}

// Picks one of two courses: wait for a button, or show the banner for a while and move on alone.
void NoMoveDialog::onShow(const std::string& mode, int refreshCount) {
    addTouchEvent();
    count = refreshCount;
    setModeName(mode);
    // All four must hold. With a count of 2 but isVoted false, the timed banner runs instead. The
    // menu test comes first because the branch uses the pointer.
    const bool freeRevive =
        menu && count >= 1 && Utils::isChineseSimplified() && UserData::sharedUserData()->isVoted();
    if (freeRevive) {
        runAction(eng::FadeIn::create(kShowFadeSeconds));
        // init left this layer on the screen centre; raising it by 200 makes room for the buttons.
        content->setPositionY(Utils::getDisplayHeight() * 0.5f + 200);
        menu->setVisible(true);
        if (countLabel) {
            countLabel->setVisible(true);
            countLabel->setString(game::formatTextWithNumber(
                LanUtils::getInstance()->getLocalString("REFRESH_TIME"), count));
        }
        if (countBackground)
            countBackground->setVisible(true);
        // No timer is started on this path, so the dialog stays until the player revives or gives
        // up.
        return;
    }
    if (menu)
        menu->setVisible(false);
    // onHide runs 2.5 seconds after opening: half a second of fade and two seconds of hold.
    runAction(eng::Sequence::create(eng::FadeIn::create(kShowFadeSeconds),
                                    eng::DelayTime::create(kHoldSeconds),
                                    eng::CallFunc::create([this] { onHide(); })));
}

// A count of 0 ends the game, while a count of 3 leads to showWatchDialog(true, 3). Without a host
// the banner just fades away.
void NoMoveDialog::onHide() {
    if (DialogHost* host = getHost()) {
        if (count < 1)
            host->showGameOver();
        else
            host->showWatchDialog(true, count);
    }
    // Called after the host, which is found through the parent. It also stops the sequence that
    // led here before starting the closing fade.
    closeWithFade();
}

void NoMoveDialog::onRevive(eng::Ref*) {
    SoundUtils::playClick();
    // The host must be asked while the dialog is still attached; after closeNow there is no parent
    // to find it through.
    if (DialogHost* host = getHost())
        host->onRefreshNow(nullptr);
    closeNow();
}

void NoMoveDialog::onGiveUp(eng::Ref*) {
    SoundUtils::playClick();
    if (DialogHost* host = getHost())
        host->showGameOver();
    // Closes without a fade, unlike onHide, and comes last because the dialog may not outlive it.
    closeNow();
}
