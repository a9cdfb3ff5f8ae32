// The one list of every file the game reads from its resource folders; the asset generator draws
// from it and the asset tests check against it, so the two cannot drift apart.
#pragma once

#include "rules/ColorTypes.h"

#include <array>
#include <string_view>

namespace assetgen {

// Folders under the resource root, searched Chinese first on a simplified-Chinese device.
inline constexpr std::string_view kEnglishFolder = "ipadhd_en";
inline constexpr std::string_view kChineseFolder = "ipadhd_cn";

struct Picture {
    std::string_view name; // path below the language folder; .png or .jpg decides the format
    int width;
    int height;
    bool hasWords; // pictures with words also get a Chinese variant in ipadhd_cn
};

// Sizes follow the layouts that place them: 100 x 100 square cells, 115 x 133 pointy-top hexes
// (which tile at 115 across and 99.75 between rows), 333 tray slots, full-screen backgrounds for
// 16:9 and long screens, and icon buttons of at least 120 across so a thumb can hit them.
inline constexpr Picture kPictures[] = {
    {"1010_bg.png", 100, 100, false},        {"1010_bg2.png", 100, 100, false},
    {"1010_1.png", 100, 100, false},         {"1010_2.png", 100, 100, false},
    {"1010_3.png", 100, 100, false},         {"1010_4.png", 100, 100, false},
    {"1010_5.png", 100, 100, false},         {"1010_6.png", 100, 100, false},
    {"hex_bg.png", 115, 133, false},         {"hex_bg2.png", 115, 133, false},
    {"hex_1.png", 115, 133, false},          {"hex_2.png", 115, 133, false},
    {"hex_3.png", 115, 133, false},          {"hex_4.png", 115, 133, false},
    {"hex_5.png", 115, 133, false},          {"hex_6.png", 115, 133, false},
    {"shape_bg.png", 333, 333, false},       {"effectrow2.png", 720, 280, false},
    {"bg.jpg", 1080, 1920, false},           {"bg_x.jpg", 1080, 2340, false},
    {"index.jpg", 1080, 1920, true},         {"index_x.jpg", 1080, 2340, true},
    {"btn_game_block.png", 640, 200, false}, {"btn_game_hex.png", 640, 200, false},
    {"banner.png", 1080, 340, false},        {"banner_border.png", 1440, 16, false},
    {"banner_red.png", 1440, 280, false},    {"dialog.png", 450, 350, false},
    {"labelbg.png", 220, 110, false},        {"guide_bg.png", 960, 300, false},
    {"hand.png", 180, 220, false},           {"starbg.png", 861, 256, false},
    {"btn_star_dark.png", 128, 128, false},  {"btn_star_selected.png", 128, 128, false},
    {"btn_sound_on.png", 140, 140, false},   {"btn_sound_off.png", 140, 140, false},
    {"btn_refresh.png", 140, 140, false},    {"btn_refresh2.png", 140, 140, false},
    {"btn_revive2.png", 440, 150, true},     {"btn_watch.png", 440, 150, true},
    {"btn_resume.png", 200, 200, false},     {"btn_close.png", 150, 150, false},
    {"btn_home.png", 180, 180, false},       {"btn_home_large.png", 240, 240, false},
    {"btn_retry.png", 180, 180, false},      {"btn_retry_large.png", 240, 240, false},
    {"btn_more.png", 140, 140, false},       {"btn_rank.png", 140, 140, false},
    {"btn_pause.png", 120, 120, false},      {"btn_submit.png", 400, 140, true},
    {"btn_playstore.png", 480, 140, true},   {"particle/spark.png", 64, 64, false},
    {"font/baloo.png", 2048, 640, false},
};

// Beside the language folders: every picture's name and size, one "name width height" a line,
// read at launch so that a picture that cannot be loaded stands in as a box of its size.
inline constexpr std::string_view kPictureSizesFile = "picture-sizes.txt";

// The praise words' bitmap font: a text .fnt whose page is the picture above.
inline constexpr std::string_view kPraiseFont = "font/baloo.fnt";
inline constexpr std::string_view kPraisePage = "font/baloo.png";
inline constexpr std::string_view kPraiseWords[] = {"Good!", "Excellent!", "Fantastic!"};

// The TTF of every label: a rounded Latin font in ipadhd_en, a CJK font under the same name in
// ipadhd_cn (it also covers Latin, since scores and fixed English texts use it there too).
inline constexpr std::string_view kFont = "font/Baloo-Regular.ttf";

// Every sound the game plays or preloads, synthesised and MP3-encoded.
inline constexpr std::string_view kSounds[] = {
    "sound/click.mp3",         "sound/collect_done.mp3", "sound/put.mp3",
    "sound/pop1.mp3",          "sound/pop2.mp3",         "sound/pop3.mp3",
    "sound/pop4.mp3",          "sound/bonus1.mp3",       "sound/bonus2.mp3",
    "sound/bonus3.mp3",        "sound/gamestart.mp3",    "sound/gameover.mp3",
    "sound/extramove.mp3",     "sound/useitem.mp3",      "sound/crush.mp3",
    "sound/dialog.mp3",        "sound/error.mp3",        "sound/find.mp3",
    "sound/levelcomplete.mp3", "sound/openapp.mp3",      "sound/play.mp3",
};

// Hand-written files (assets/); both language files sit in ipadhd_en so that either search-path
// list finds them.
inline constexpr std::string_view kLanguageFiles[] = {"language/en.json", "language/cn.json"};
inline constexpr std::string_view kParticleFiles[] = {
    "particle/1.plist", "particle/2.plist", "particle/3.plist",
    "particle/4.plist", "particle/5.plist", "particle/6.plist",
};
// The particle descriptions name their texture relative to their own folder.
inline constexpr std::string_view kParticleTexture = "spark.png";

// Keys every language file holds; the format ones take exactly one integer.
inline constexpr std::string_view kTextKeys[] = {
    "REFRESH_DONE",   "REVIVE_DONE",   "GAME_OVER",       "NO_MOVE",      "REVIVE_TITLE",
    "REVIVE_CONTENT", "REFRESH_TITLE", "REFRESH_CONTENT", "PAUSE",        "RATE_US_DESC",
    "GUIDE_TITLE_0",  "GUIDE_TITLE_1", "GUIDE_TITLE_2",   "GUIDE_TEXT_0", "GUIDE_TEXT_1",
    "GUIDE_TEXT_2",   "NEW_BEST",
};
inline constexpr std::string_view kFormatKeys[] = {"BEST", "REFRESH_TIME", "WATCH_TIME"};

using Rgb = game::ColorRgb;
// The colour types 1 to 6; each cell picture's face is exactly its type's colour.
inline constexpr const auto& kColourTypes = game::kColorTypeRgb;

} // namespace assetgen
