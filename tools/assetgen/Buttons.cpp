// Every button picture: round icon buttons, pills with words, stars and the two mode buttons.
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Pictures.h"

#include <cmath>

namespace assetgen {

namespace {

// Fills the drawer table with functions that paint one button each when they are called with a
// DrawContext. Round buttons, pills and mode buttons come from small factories that capture their
// colour, icon and words by value, so the drawers stay valid after the factory has returned. Each
// drawer works from the bottom up: shadow, white edge, bevelled face, then icon, board or words.
// Most measures are fractions of the picture's size, so one drawer can serve several sizes.
const Colour kBlue = rgb(28, 150, 226);
const Colour kGreen = rgb(46, 184, 92);
const Colour kOrange = rgb(240, 132, 20);
const Colour kPink = rgb(226, 62, 120);
const Colour kPurple = rgb(128, 92, 230);
const Colour kGrey = rgb(112, 122, 156);

Drawer round(Colour face, Icon icon, double iconScale = 0.62) {
    return [=](const DrawContext& c) {
        roundButton(c.cr, c.width, face);
        // The icon sits 2 units above the centre, because the bevel also shifts its face upwards.
        paintIcon(c.cr, icon, c.width / 2, c.height / 2 - 2, c.width * iconScale);
    };
}

// A pill with an icon on the left and a word or two; Chinese pictures use the CJK font.
Drawer pill(Colour face, Icon icon, std::string en, std::string cn) {
    // The copy capture keeps both words alive; the choice between them waits until the drawer runs
    // and knows the language.
    return [=](const DrawContext& c) {
        pillButton(c.cr, c.width, c.height, face);
        const std::string& text = c.lang == Lang::Cn ? cn : en;
        c.fonts.requireGlyphs(c.lang, text);
        double iconSize = c.height * 0.5, iconX = c.height * 0.55;
        paintIcon(c.cr, icon, iconX, c.height / 2 - 3, iconSize);
        TextStyle style{
            .fill = palette::kWhite, .outline = darker(face, 0.45), .outlineWidth = 7, .shadow = 3};
        // The words are centred in the space between icon and right end, and its width goes along
        // as the last argument. In a 300 x 100 picture the icon is 50 wide around x = 55, so the
        // space runs from 85 to 270 and the centre is 177.5.
        double left = iconX + iconSize * 0.6, right = c.width - c.height * 0.3;
        drawText(c.cr, c.fonts.forLang(c.lang), text, c.height * 0.36, (left + right) / 2,
                 c.height / 2 - 3, style, right - left);
    };
}

void star(const DrawContext& c, Colour face, bool lit) {
    double cx = c.width / 2, cy = c.height / 2 + 3;
    auto shape = [=](cairo_t* cr, double inset) {
        // The outer radius shrinks twice as fast as the inner one, which keeps the star's
        // proportions. At width 100 they are 47 and 24; the bevel's inset of 7 makes them 35.8 and
        // 18.4. A negative inset enlarges the star.
        starPath(cr, cx, cy, c.width * 0.47 - inset * 1.6, c.width * 0.24 - inset * 0.8,
                 c.width * 0.06);
    };
    dropShadow(c.cr, shape, 3, 0.4);
    if (lit) {
        // Drawn before the bevel, which covers all but the part that sticks out, so a white edge
        // remains.
        shape(c.cr, -3);
        setColour(c.cr, palette::kWhite);
        cairo_fill(c.cr);
    }
    bevel(c.cr, shape, face, c.width * 0.07);
}

// The mode buttons show a tiny board beside their name, so the two modes read at a glance.
void miniSquareBoard(cairo_t* cr, double x, double y, double size) {
    // 0 is an empty cell and 1 to 6 are colour types. Zero must not reach colourType(), which
    // looks up type - 1 with a range check.
    const int lit[5][5] = {
        {0, 0, 0, 5, 5}, {0, 3, 0, 0, 5}, {1, 3, 3, 0, 0}, {1, 1, 0, 0, 4}, {2, 2, 2, 6, 4}};
    double pitch = size / 5;
    for (int r = 0; r < 5; ++r) {
        for (int col = 0; col < 5; ++col) {
            // Each cell gives up 1.5 units on every side, so neighbours are 3 apart: at size 200
            // the pitch is 40 and a cell is 37 wide.
            Shape cell = roundedRectShape(x + col * pitch + 1.5, y + r * pitch + 1.5, pitch - 3,
                                          pitch - 3, pitch * 0.22);
            if (lit[r][col] == 0) {
                cell(cr, 0);
                setColour(cr, withAlpha(palette::kNight, 0.55));
                cairo_fill(cr);
            } else {
                bevel(cr, cell, colourType(lit[r][col]), pitch * 0.12);
            }
        }
    }
}

void miniHexBoard(cairo_t* cr, double cx, double cy, double size) {
    // A flower of seven hexes: one centre and its six neighbours.
    double w = size / 3.1, h = w * 2 / std::sqrt(3.0);
    // Offsets count in hex widths and heights. Pointy-top rows interlock, so the next row is half
    // a width aside and three quarters of a height away.
    const double offsets[7][2] = {{0, 0},        {1, 0},      {-1, 0},     {0.5, -0.75},
                                  {-0.5, -0.75}, {0.5, 0.75}, {-0.5, 0.75}};
    const int colours[7] = {0, 1, 3, 5, 0, 4, 6};
    for (int i = 0; i < 7; ++i) {
        // Taking 3 off the width and 3.4 off the height opens the gaps while the hex stays nearly
        // regular.
        Shape cell =
            hexagonShape(cx + offsets[i][0] * w, cy + offsets[i][1] * h, w - 3, h - 3.4, 3);
        if (colours[i] == 0) {
            cell(cr, 0);
            setColour(cr, withAlpha(palette::kNight, 0.55));
            cairo_fill(cr);
        } else {
            bevel(cr, cell, colourType(colours[i]), w * 0.12);
        }
    }
}

Drawer modeButton(Colour face, std::string name, bool hex) {
    return [=](const DrawContext& c) {
        // `m` is the margin that leaves room for the shadow, `r` the corner radius of the white
        // edge; the face inside it uses r - 5.
        double m = 10, r = 56;
        dropShadow(c.cr, roundedRectShape(m, m, c.width - 2 * m, c.height - 2 * m - 2, r), 5, 0.5);
        roundedRect(c.cr, m, m - 1, c.width - 2 * m, c.height - 2 * m, r);
        setColour(c.cr, palette::kWhite);
        cairo_fill(c.cr);
        bevel(c.cr,
              roundedRectShape(m + 5, m + 4, c.width - 2 * m - 10, c.height - 2 * m - 10, r - 5),
              face, 12);
        double boardSize = c.height - 64;
        // The board sits 3 units above the middle, in line with the raised face. At height 264 it
        // is 200 high and starts at 29.
        double bx = 42, by = (c.height - boardSize) / 2 - 3;
        roundedRect(c.cr, bx - 8, by - 8, boardSize + 16, boardSize + 16, 22);
        setColour(c.cr, withAlpha(palette::kNight, 0.45));
        cairo_fill(c.cr);
        if (hex) {
            miniHexBoard(c.cr, bx + boardSize / 2, by + boardSize / 2, boardSize);
        } else {
            miniSquareBoard(c.cr, bx, by, boardSize);
        }
        TextStyle style{
            .fill = palette::kWhite, .outline = darker(face, 0.5), .outlineWidth = 10, .shadow = 5};
        double left = bx + boardSize + 20;
        // The name is centred between the board and a 30-unit right margin. At 800 x 264, `left`
        // is 262 and the centre 516; the width passed is 478 of the 508 available, which leaves 15
        // free on both sides.
        drawText(c.cr, c.fonts.latin(), name, 104, (left + c.width - 30) / 2, c.height / 2 - 4,
                 style, c.width - 60 - left);
    };
}

} // namespace

// Only registers drawers; nothing is painted here. Entries are keyed by file name, so using a name
// twice replaces the earlier drawer.
void addButtonPictures(DrawerTable& table) {
    table["btn_pause.png"] = round(kPurple, iconPause);
    table["btn_resume.png"] = round(kGreen, iconPlay);
    table["btn_close.png"] = round(kPink, iconClose, 0.56);
    table["btn_home.png"] = round(kBlue, iconHome);
    table["btn_home_large.png"] = round(kBlue, iconHome);
    table["btn_retry.png"] = round(kOrange, iconRetry);
    table["btn_retry_large.png"] = round(kGreen, iconRetry);
    table["btn_refresh.png"] = round(kOrange, iconRefresh);
    table["btn_more.png"] = round(kPurple, iconGrid);
    table["btn_rank.png"] = round(kOrange, iconPodium);
    table["btn_sound_on.png"] = round(kBlue, [](cairo_t* cr, double cx, double cy, double s) {
        // The waves start paths of their own, so the speaker is filled first.
        iconSpeaker(cr, cx - s * 0.06, cy, s);
        cairo_fill(cr);
        iconWaves(cr, cx + s * 0.04, cy, s);
    });
    table["btn_sound_off.png"] = round(kGrey, [](cairo_t* cr, double cx, double cy, double s) {
        // The speaker moves left to make room for the cross, whose centre is 0.36 * s further
        // right.
        iconSpeaker(cr, cx - s * 0.1, cy, s);
        iconCross(cr, cx + s * 0.26, cy, s);
    });
    // The free refresh carries a plus badge so it does not read as the paid one.
    table["btn_refresh2.png"] = [](const DrawContext& c) {
        // Builds the plain button's drawer and runs it at once, so the badge below is painted over
        // it.
        round(kGreen, iconRefresh)(c);
        // At width and height 100 the badge is centred at (78, 24) with radius 15; its white ring
        // reaches 18, to x = 96 and y = 6, still inside the picture.
        double bx = c.width * 0.78, by = c.height * 0.24, br = c.width * 0.15;
        cairo_arc(c.cr, bx, by, br + 3, 0, 2 * M_PI);
        setColour(c.cr, palette::kWhite);
        cairo_fill(c.cr);
        cairo_arc(c.cr, bx, by, br, 0, 2 * M_PI);
        setColour(c.cr, kOrange);
        cairo_fill(c.cr);
        paintIcon(c.cr, iconPlus, bx, by, br * 1.5);
    };
    table["btn_watch.png"] = pill(kOrange, iconVideo, "Watch", "观看视频");
    // The wrapper enlarges the heart by half while the pill keeps its common icon size.
    table["btn_revive2.png"] = pill(
        kGreen, [](cairo_t* cr, double cx, double cy, double s) { iconHeart(cr, cx, cy, s * 1.5); },
        "Revive", "免费复活");
    table["btn_submit.png"] = pill(kGreen, iconStar, "Submit", "提交");
    table["btn_playstore.png"] = pill(kBlue, iconPlay, "Google Play", "去商店评分");
    // Both stars share one outline, so the lit one fully covers the dark one when laid over it.
    table["btn_star_dark.png"] = [](const DrawContext& c) { star(c, rgb(70, 80, 128), false); };
    table["btn_star_selected.png"] = [](const DrawContext& c) { star(c, colourType(3), true); };
    table["btn_game_block.png"] = modeButton(kOrange, "1010", false);
    table["btn_game_hex.png"] = modeButton(kBlue, "HEX", true);
}

} // namespace assetgen
