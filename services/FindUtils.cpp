// Screen metrics, board positions and the sprite and button factory.
#include "services/FindUtils.h"

#include "data/UserData.h"
#include "host/CommonAd.h"
#include "rules/BoardGeometry.h"
#include "services/LabelStroke.h"
#include "services/LayoutMetrics.h"
#include "services/Utils.h"

#include <string>

namespace {

// Gives the scenes their screen measurements, cell positions, sprites and buttons, plus label
// outlines and the decision to ask for a rating. Nothing is cached here: each metric is computed
// again from the current display size, and each picture getter builds a new object. Board
// questions are passed to the rules code and their points converted to engine vectors. Button
// getters go through one of two helpers, which differ in how many sprites they hand to MenuButton.
game::LayoutMetrics currentMetrics() {
    return game::computeLayoutMetrics(Utils::getDisplayWidth(), Utils::getDisplayHeight());
}

eng::Vec2 toVec2(game::BoardPoint point) {
    return eng::Vec2(point.x, point.y);
}

eng::RefPtr<eng::Sprite> sprite(const std::string& file) {
    return eng::Sprite::create(file);
}

} // namespace

// Decided from the display's width and height alone, not from the device model, so other long
// screens count too. The choice of background pictures depends on it.
bool FindUtils::isIPhoneX() {
    return currentMetrics().isLongScreen;
}

float FindUtils::getHeaderHeight() {
    return currentMetrics().headerHeight;
}

float FindUtils::getHeaderContentY() {
    return currentMetrics().headerContentY;
}

int FindUtils::getAdBannerHeight() {
    return currentMetrics().adBannerHeight;
}

float FindUtils::getContentLeft() {
    return currentMetrics().contentLeft;
}

float FindUtils::getContentRight() {
    return currentMetrics().contentRight;
}

// The game:: prefix matters: without it the name would find this member first and the call would
// recurse without end. The same holds for the three forwarders that follow.
bool FindUtils::isGridInBoard1010(int row, int col) {
    return game::isGridInBoard1010(row, col);
}

bool FindUtils::isGridInBoardHex(int row, int col) {
    return game::isGridInBoardHex(row, col);
}

eng::Vec2 FindUtils::getSprite1010Position(int row, int col) {
    return toVec2(game::getSprite1010Position(row, col));
}

eng::Vec2 FindUtils::getHexPosition(int row, int col) {
    return toVec2(game::getHexPosition(row, col));
}

// The scale is uniform, so the picture keeps its proportions and only one side is matched to the
// 1080 by 1920 design size.
eng::RefPtr<eng::Sprite> FindUtils::getBg() {
    const bool longScreen = isIPhoneX();
    auto bg = sprite(longScreen ? "bg_x.jpg" : "bg.jpg");
    if (bg != nullptr) {
        // The long background fills the width, the other one the height.
        const eng::Size size = bg->getContentSize();
        // The size tests avoid dividing by zero; a picture without a size is returned unscaled.
        if (longScreen && size.width > 0) {
            // A picture 540 wide gets scale 2.
            bg->setScale(1080.0f / size.width);
        } else if (!longScreen && size.height > 0) {
            bg->setScale(1920.0f / size.height);
        }
    }
    return bg;
}

// Unlike getBg, this returns the picture unscaled, so any fitting is left to the caller.
eng::RefPtr<eng::Sprite> FindUtils::getBgIndex() {
    return sprite(isIPhoneX() ? "index_x.jpg" : "index.jpg");
}

eng::RefPtr<eng::Sprite> FindUtils::getBg1010() {
    return sprite("1010_bg.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getBg1010_Highlight() {
    return sprite("1010_bg2.png");
}

// The colour number becomes part of the file name, so 3 loads "1010_3.png". It is not range
// checked here; a number without a picture gives no sprite.
eng::RefPtr<eng::Sprite> FindUtils::getSprite1010(int colour) {
    return sprite("1010_" + Utils::convertToString(colour) + ".png");
}

eng::RefPtr<eng::Sprite> FindUtils::getBgHex() {
    return sprite("hex_bg.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getBgHex_Hightlight() {
    return sprite("hex_bg2.png");
}

// Named like the square blocks: colour 3 loads "hex_3.png".
eng::RefPtr<eng::Sprite> FindUtils::getHex(int colour) {
    return sprite("hex_" + Utils::convertToString(colour) + ".png");
}

eng::RefPtr<eng::Sprite> FindUtils::getBanner() {
    auto banner = sprite("banner.png");
    if (banner != nullptr && banner->getContentSize().width > 0) {
        // Only the width is stretched to the display, and the height stays as drawn. A banner 540
        // wide on a display 1080 wide gets a horizontal scale of 2.
        banner->setScaleX(Utils::getDisplayWidth() / banner->getContentSize().width);
    }
    return banner;
}

eng::RefPtr<eng::Sprite> FindUtils::getBannerBorder() {
    return sprite("banner_border.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getBannerRed() {
    return sprite("banner_red.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getDialog() {
    auto dialog = sprite("dialog.png");
    if (dialog != nullptr) {
        dialog->setScale(2.0f);
    }
    return dialog;
}

eng::RefPtr<eng::Sprite> FindUtils::getLabelBg() {
    return sprite("labelbg.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getGuideTextBg() {
    return sprite("guide_bg.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getHand() {
    return sprite("hand.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getRatingBg() {
    return sprite("starbg.png");
}

eng::RefPtr<eng::Sprite> FindUtils::getStar() {
    return sprite("btn_star_selected.png");
}

eng::RefPtr<MenuButton> FindUtils::makeButton(const char* file) {
    return MenuButton::create(sprite(file));
}

// Calls the sprite factory three times so that each button state has a sprite object of its own
// instead of sharing one.
eng::RefPtr<MenuButton> FindUtils::makeThreeSpriteButton(const char* file) {
    return MenuButton::create(sprite(file), sprite(file), sprite(file));
}

eng::RefPtr<MenuButton> FindUtils::getBtnGameHex() {
    return makeButton("btn_game_hex.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnGame1010() {
    return makeButton("btn_game_block.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnSoundOn() {
    return makeButton("btn_sound_on.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnSoundOff() {
    return makeButton("btn_sound_off.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnRefresh() {
    return makeButton("btn_refresh.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnRefreshFree() {
    return makeButton("btn_refresh2.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnReviveFree() {
    return makeButton("btn_revive2.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnWatch() {
    return makeButton("btn_watch.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnResume() {
    return makeButton("btn_resume.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnClose() {
    return makeButton("btn_close.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnHome() {
    return makeButton("btn_home.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnHomeLarge() {
    return makeButton("btn_home_large.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnRetry() {
    return makeButton("btn_retry.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnRetryLarge() {
    return makeButton("btn_retry_large.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnMoreGame() {
    return makeButton("btn_more.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnRank() {
    return makeButton("btn_rank.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnPause() {
    return makeThreeSpriteButton("btn_pause.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnStar() {
    return makeThreeSpriteButton("btn_star_dark.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnSubmit() {
    return makeThreeSpriteButton("btn_submit.png");
}

eng::RefPtr<MenuButton> FindUtils::getBtnPlayStore() {
    return makeThreeSpriteButton("btn_playstore.png");
}

// The size is read from the label's font configuration, so that must be set before this call. Size
// 60 gives a shadow offset of 3 and an outline of 3; size 100 keeps the shadow at 3 but outlines
// with 5. Below size 20 the outline rounds down to 0.
void FindUtils::addStrokeForLabel(eng::Label* label) {
    if (label == nullptr) {
        return;
    }
    const game::LabelStroke stroke = game::getLabelStroke(label->getTTFConfig().fontSize);
    // The vertical offset is negated because y grows upwards, which puts the shadow below the
    // text.
    label->enableShadow(eng::Color4B::BLACK, eng::Size(stroke.shadowOffset, -stroke.shadowOffset),
                        0);
    label->enableOutline(eng::Color4B::BLACK, stroke.outlineSize);
}

// Reads the system font size instead of the font configuration, so the overload has to match the
// way the label was made. Size 45 gives a stroke of 4.5, cut to 4, and a shadow offset of 2.25.
// The shadow stays black whatever the stroke colour.
void FindUtils::addStrokeForLabel(eng::Label* label, const eng::Color3B& strokeColour) {
    if (label == nullptr) {
        return;
    }
    const game::LabelStroke stroke = game::getLabelStroke(label->getSystemFontSize());
    label->enableShadow(eng::Color4B::BLACK, eng::Size(stroke.shadowOffset, -stroke.shadowOffset),
                        0);
    // The engine's outline is in whole design units.
    label->enableOutline(eng::Color4B(strokeColour, 255), static_cast<int>(stroke.strokeSize));
}

// A null label needs no test here, as the function it calls returns early on one.
void FindUtils::addStrokeForSimpleLabel(eng::Label* label) {
    addStrokeForLabel(label, eng::Color3B::BLACK);
}

void FindUtils::initAd() {
    CommonAd::initAd();
}

// Nothing is recorded here, so asking again before another game is counted gives the same answer.
bool FindUtils::shouldShowVoteOnGameStart() {
    UserData* data = UserData::sharedUserData();
    if (data->isVoted())
        return false;
    const int launches = data->getLaunchTime();
    const int played = data->getPlayTimeOfAll();
    // The mask keeps the lowest two bits, which are both zero only for multiples of four: 4, 8 and
    // 12 pass, while 6 leaves 2 and fails. Zero would pass the mask too, but the lower limit on
    // games played rules it out.
    return launches >= 3 && played >= 2 && (played & 3) == 0;
}
