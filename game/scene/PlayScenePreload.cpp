// The pictures and descriptions of the play scenes, handed to the engine to load ahead.
#include "game/scene/PlayScenePreload.h"

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "rules/ColorTypes.h"
#include "services/FindUtils.h"
#include "services/Utils.h"

namespace {
// The praise words' bitmap font.
constexpr const char* kPraiseFont = "font/baloo.fnt";
} // namespace

std::vector<std::string> PlayScenePreload::getPictureNames() {
    std::vector<std::string> names = {
        FindUtils::isIPhoneX() ? "bg_x.jpg" : "bg.jpg",
        // Boards, tray and effects.
        "1010_bg.png",
        "1010_bg2.png",
        "hex_bg.png",
        "hex_bg2.png",
        "shape_bg.png",
        "effectrow2.png",
        // Tutorial.
        "hand.png",
        "guide_bg.png",
        // Dialogs, banners and the toast.
        "dialog.png",
        "labelbg.png",
        "banner.png",
        "banner_border.png",
        "banner_red.png",
        "starbg.png",
        "btn_star_selected.png",
        "btn_star_dark.png",
        // Buttons of the header and the dialogs.
        "btn_pause.png",
        "btn_refresh.png",
        "btn_refresh2.png",
        "btn_revive2.png",
        "btn_watch.png",
        "btn_resume.png",
        "btn_close.png",
        "btn_home.png",
        "btn_home_large.png",
        "btn_retry.png",
        "btn_retry_large.png",
        "btn_submit.png",
        "btn_playstore.png",
        "btn_sound_on.png",
        "btn_sound_off.png",
        "btn_more.png",
        "btn_rank.png",
    };
    for (int colour = game::kFirstColorType; colour <= game::kLastColorType; ++colour) {
        names.push_back("1010_" + Utils::convertToString(colour) + ".png");
        names.push_back("hex_" + Utils::convertToString(colour) + ".png");
    }
    return names;
}

std::vector<std::string> PlayScenePreload::getParticleNames() {
    std::vector<std::string> names;
    for (int colour = game::kFirstColorType; colour <= game::kLastColorType; ++colour)
        names.push_back("particle/" + Utils::convertToString(colour) + ".plist");
    return names;
}

void PlayScenePreload::start() {
    eng::Director* director = eng::Director::getInstance();
    director->preloadPictures(getPictureNames());
    director->preloadPictures(eng::LabelBMFont::getPagePaths(kPraiseFont));
    for (const std::string& name : getParticleNames())
        eng::ParticleSystemQuad::preloadDescription(name);
    // Every digit of the points labels, styled as theirs, so the first burst renders no glyph.
    if (auto digits = eng::Label::createWithTTF(
            eng::TTFConfig(Utils::getFont(), kPointsLabelFontSize), "0123456789")) {
        FindUtils::addStrokeForLabel(digits);
        digits->prepareGlyphs();
    }
}
