// Review pictures: a contact sheet of every picture and mock screens put together from them.
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Composes finished pictures into review images: a labelled grid of both sets, and mock screens
// that place pictures at fixed layout positions. The mock functions create a Screen, paint it from
// back to front with pictures looked up by name, and save it. Screen takes y upwards and converts
// it to cairo's downward y in its drawing methods, so layout numbers can be used unchanged. A
// missing picture or a failed write throws, which stops the screens still to come.
cairo_surface_t* find(const PictureSet& set, const std::string& name) {
    auto it = set.find(name);
    if (it == set.end()) {
        throw std::runtime_error("mock screen needs " + name);
    }
    return it->second;
}

// Lays a two-tone chequered ground under a picture so that its transparent parts show. Squares are
// 16 units and the last one is cut to fit: a box of 216 takes 14 per row, the last 8 wide.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 16 < h; ++j) {
        for (int i = 0; i * 16 < w; ++i) {
            cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16),
                            std::min(16.0, h - j * 16));
            setColour(cr, (i + j) % 2 ? rgb(40, 44, 60) : rgb(52, 56, 74));
            cairo_fill(cr);
        }
    }
}

// A screen in design units with y growing upwards, as the game places its nodes.
class Screen {
public:
    // Owns the surface and its context until the destructor runs. Helpers therefore take a Screen
    // by reference; a copy would hold the same two pointers and release them again.
    Screen(double w, double h) : w(w), h(h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w),
                                             static_cast<int>(h));
        cr = cairo_create(surface);
    }
    ~Screen() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Draws a picture with its anchor (ax, ay) at (x, y).
    void put(cairo_surface_t* s, double x, double y, double sx = 1, double sy = 1,
             double opacity = 1, double ax = 0.5, double ay = 0.5) {
        double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
        cairo_save(cr);
        // The calls apply to the picture in reverse order: the anchor moves to the origin, the
        // picture is scaled around it, and the result goes to (x, y). The anchor stays put at any
        // scale.
        cairo_translate(cr, x, h - y);
        cairo_scale(cr, sx, sy);
        // The anchor's y counts from the bottom, hence 1 - ay. A 100 x 200 picture moves by (-50,
        // -100) when centred; anchor (0, 1) moves it by nothing and pins its top left corner.
        cairo_translate(cr, -ax * iw, -(1 - ay) * ih);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }
    void rect(double x, double y, double rw, double rh, Colour c) {
        // (x, y) is the lower left corner. The header strip at y = 1760 with height 160 lands at
        // 1920 - 1760 - 160 = 0, the top edge.
        cairo_rectangle(cr, x, h - y - rh, rw, rh);
        setColour(cr, c);
        cairo_fill(cr);
    }
    void text(const Fonts& fonts, Lang lang, const std::string& t, double size, double x, double y,
              Colour fill = palette::kWhite, double outline = 0) {
        // An outline of 0 selects the default of a tenth of the size, so callers that want
        // practically none pass 0.01. The shadow grows with the size up to 3: size 40 gets 2, size
        // 84 gets 3.
        TextStyle style{.fill = fill,
                        .outline = {0, 0, 0},
                        .outlineWidth = outline > 0 ? outline : size / 10,
                        .shadow = std::min(size / 20, 3.0)};
        drawText(cr, fonts.forLang(lang), t, size, x, h - y, style);
    }
    void save(const std::string& path) { writePng(surface, path); }

    double w, h;
    cairo_t* cr;
    cairo_surface_t* surface;
};

// Play-screen layout numbers of a 1080 x 1920 screen: header 160, banner strip 270.
constexpr double kW = 1080, kH = 1920, kHeader = 160, kBanner = 270;
// The height left over is shared by three equal gaps: 1920 - 270 - 160 - 1080 - 333 = 77, so each
// is about 25.7.
constexpr double kGap = (kH - kBanner - kHeader - 1080 - 333) / 3;

// Draws the score strip at the top and the banner strip at the bottom. It comes after the
// background, which would otherwise cover both.
void header(Screen& s, const PictureSet& set, const Fonts& fonts, Lang lang) {
    s.rect(0, kH - kHeader, kW, kHeader, {0, 0, 0, 0.5});
    s.text(fonts, lang, "1280", 64, kW / 2, kH - 80);
    s.text(fonts, lang, lang == Lang::Cn ? "最高分 2460" : "BEST 2460", 40, 150, kH - 80);
    s.put(find(set, "btn_pause.png"), kW - 100, kH - 80);
    s.rect(0, 0, kW, kBanner, {0.3, 0.3, 0.34, 1});
    s.text(fonts, Lang::En, "banner ad", 40, kW / 2, kBanner / 2, {0.7, 0.7, 0.7});
}

// Centres a piece on (x, y). Cells are (row, column) pairs counted from 0, and row 0 is the lowest
// because y grows upwards.
void squarePiece(Screen& s, const PictureSet& set, int colour,
                 std::vector<std::pair<int, int>> cells, double x, double y, double scale) {
    int maxR = 0, maxC = 0;
    for (auto [r, c] : cells) {
        maxR = std::max(maxR, r);
        maxC = std::max(maxC, c);
    }
    for (auto [r, c] : cells) {
        // Half the largest index is the middle of the piece. Three columns at scale 0.6 lie at
        // -60, 0 and 60.
        s.put(find(set, "1010_" + std::to_string(colour) + ".png"),
              x + (c - maxC / 2.0) * 100 * scale, y + (r - maxR / 2.0) * 100 * scale, scale, scale);
    }
}

// Lays out a word with the praise font exactly as its .fnt describes it, which also proves the
// description and the page agree.
void bitmapText(Screen& s, cairo_surface_t* page, const std::string& fnt, const std::string& word,
                double size, double x, double y) {
    struct Glyph {
        int x, y, w, h, xo, yo, adv;
    };
    // The description is read back into a table by character code, using only the keys needed
    // here.
    std::map<int, Glyph> glyphs;
    int lineHeight = 0, fontSize = 0;
    std::istringstream lines(fnt);
    for (std::string line; std::getline(lines, line);) {
        // A fresh map for each line keeps values from leaking into the next; a key that is absent
        // reads as 0.
        std::map<std::string, int> v;
        std::istringstream fields(line);
        std::string field;
        fields >> field;
        const std::string kind = field;
        while (fields >> field) {
            auto eq = field.find('=');
            // Quoted values such as the face name are skipped, as std::stoi() would throw on them.
            // For a list such as 0,0,0,0 it reads just the first number.
            if (eq != std::string::npos && field[eq + 1] != '"') {
                v[field.substr(0, eq)] = std::stoi(field.substr(eq + 1));
            }
        }
        if (kind == "info") {
            fontSize = v["size"];
        } else if (kind == "common") {
            lineHeight = v["lineHeight"];
        } else if (kind == "char") {
            glyphs[v["id"]] = {v["x"],       v["y"],       v["width"],   v["height"],
                               v["xoffset"], v["yoffset"], v["xadvance"]};
        }
    }
    // The info line must have supplied the size, since it is the divisor. Size 126 with a font of
    // 128 gives a scale of about 0.98.
    double scale = size / fontSize, width = 0;
    for (char ch : word) {
        // A character without a glyph throws here, before anything is painted. The width is summed
        // in font units and scaled afterwards.
        width += glyphs.at(ch).adv;
    }
    // Half the scaled width to the left and half the line height above put the word's middle on
    // (x, y). `top` is already in cairo's downward y, to match the offsets in the description.
    double penX = x - width * scale / 2, top = s.h - y - lineHeight * scale / 2;
    for (char ch : word) {
        const Glyph& g = glyphs.at(ch);
        cairo_save(s.cr);
        cairo_translate(s.cr, penX + g.xo * scale, top + g.yo * scale);
        cairo_scale(s.cr, scale, scale);
        // The whole page is the source, so the clip to the glyph's cell keeps its neighbours out.
        cairo_rectangle(s.cr, 0, 0, g.w, g.h);
        cairo_clip(s.cr);
        // Moves the page so that the glyph's cell starts at the origin.
        cairo_set_source_surface(s.cr, page, -g.x, -g.y);
        cairo_paint(s.cr);
        cairo_restore(s.cr);
        penX += g.adv * scale;
    }
}

// Paints the square-board screen, either in mid-game with a praise word or dimmed under the
// game-over panel. Later pictures cover earlier ones, so the order of the calls is the stacking
// order.
void play1010(const PictureSet& set, const Fonts& fonts, Lang lang, const std::string& path,
              bool gameOver, const std::string& fnt) {
    Screen s(kW, kH);
    s.put(find(set, "bg.jpg"), kW / 2, kH / 2);
    header(s, set, fonts, lang);
    // The board is 1080 wide and fills the screen, so bx is 0. Its lower edge is one gap plus 1080
    // below the header, at about 654.
    double bx = kW / 2 - 540, by = kH - kHeader - kGap - 1080;
    // The first string is the bottom row. A digit is a colour type, and 0 leaves the cell empty.
    const char* board[10] = {"1111000000", "2200003000", "2206003000", "0006044400", "0000000500",
                             "0000000500", "0000000000", "0330000000", "0000000000", "0000000000"};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Gives cell centres: column 0 is at 90 and column 9 at 990, which leaves 40 units
            // outside the outermost cells.
            double x = bx + (c - 4.5) * 100 + 540, y = by + (r - 4.5) * 100 + 540;
            s.put(find(set, "1010_bg.png"), x, y);
            // The glowing cells mark a row of three below the dragged piece. They are painted
            // before the coloured cells, which would cover them.
            if (r == 4 && c >= 7 && c <= 9) {
                s.put(find(set, "1010_bg2.png"), x, y, 1, 1, 216 / 255.0);
            }
            int colour = board[r][c] - '0';
            if (colour > 0) {
                s.put(find(set, "1010_" + std::to_string(colour) + ".png"), x, y);
            }
        }
    }
    // The tray's centre is a gap and 166 units above the banner strip, at about 462. Plates and
    // waiting pieces share it.
    double trayY = kGap + kBanner + 166;
    for (int i = 0; i < 3; ++i) {
        s.put(find(set, "shape_bg.png"), kW / 2 + (i - 1) * 333, trayY, 1, 1, 0.5);
    }
    squarePiece(s, set, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, kW / 2 - 333, trayY, 0.6);
    squarePiece(s, set, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, kW / 2, trayY, 0.6);
    squarePiece(s, set, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kW / 2 + 333, trayY, 0.6);
    // The dragged piece, lifted and at 0.85 as the game shows it.
    squarePiece(s, set, 6, {{0, 0}, {0, 1}, {0, 2}}, bx + 540 + 300, by + 540 + 20, 0.85);
    // by + 590 is the centre of row 5. The praise word is placed on the same point and so lies
    // over the effect.
    s.put(find(set, "effectrow2.png"), kW / 2, by + 590, 1.6, 1.6, 0.8);
    if (gameOver) {
        s.rect(0, 0, kW, kH, {0, 0, 0, 144 / 255.0});
        cairo_surface_t* banner = find(set, "banner.png");
        // Stretches the banner to the screen's width and leaves its height alone.
        s.put(banner, kW / 2, kH * 0.75, kW / cairo_image_surface_get_width(banner), 1);
        s.text(fonts, lang, lang == Lang::Cn ? "游戏结束" : "Game Over", 84, kW / 2,
               kH * 0.75 + 50);
        s.text(fonts, lang, "1280", 72, kW / 2, kH * 0.75 - 70);
        double cy = kH / 2;
        s.put(find(set, "btn_home_large.png"), kW / 2 - 150, cy + 100);
        s.put(find(set, "btn_retry_large.png"), kW / 2 + 150, cy + 100);
        // The outer two buttons are anchored at their outer edges, so the row spans 440 units
        // whatever their widths.
        s.put(find(set, "btn_more.png"), kW / 2 - 220, cy - 200, 1, 1, 1, 0, 0.5);
        s.put(find(set, "btn_sound_on.png"), kW / 2, cy - 200);
        s.put(find(set, "btn_rank.png"), kW / 2 + 220, cy - 200, 1, 1, 1, 1, 0.5);
    } else {
        bitmapText(s, find(set, "font/baloo.png"), fnt, "Excellent!", 70 * 1.8, kW / 2, by + 590);
    }
    s.save(path);
}

void playHex(const PictureSet& set, const Fonts& fonts, Lang lang, const std::string& path) {
    Screen s(kW, kH);
    s.put(find(set, "bg.jpg"), kW / 2, kH / 2);
    header(s, set, fonts, lang);
    // The board's local centre is 465 above its lower edge, so 1222 is the height of the middle
    // row on the screen.
    double ox = 0, oy = 1222 - 465;
    for (int r = 0; r < 9; ++r) {
        int d = std::abs(r - 4);
        // Columns count in half cells, so a step of 2 is one cell. The middle row runs from 0 to
        // 16 with nine cells; the top and bottom rows run from 4 to 12 with five.
        for (int c = d; c <= 16 - d; c += 2) {
            // Cells are 115 apart and rows 399 / 4 = 99.75. Column 8 of row 4 is the centre at
            // (540, 1222), and column 0 is at x = 80.
            double x = ox + (c * 115 - 920) / 2 + 540, y = oy + (r * 399 - 1596) / 4 + 465;
            s.put(find(set, "hex_bg.png"), x, y, 1, 1, 192 / 255.0);
            // A fixed formula scatters the colours, so each run gives the same picture. Row 0,
            // column 4 gives 12 % 11 = 1; results of 0 and above 6 stay empty.
            int colour = (r * 7 + c * 3) % 11;
            if (colour >= 1 && colour <= 6 && r < 5) {
                s.put(find(set, "hex_" + std::to_string(colour) + ".png"), x, y);
            } else if (r == 6 && c >= 6 && c <= 10) {
                s.put(find(set, "hex_bg2.png"), x, y);
            }
        }
    }
    double trayY = kGap + kBanner + 170;
    s.rect(0, trayY - 170, kW, 340, {0, 0, 0, 0.5});
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            // The three pieces take colours 1, 3 and 5. Their cells are 115 * 0.6 = 69 apart, the
            // board's spacing at the piece's scale.
            s.put(find(set, "hex_" + std::to_string(i * 2 + 1) + ".png"),
                  kW / 2 + (i - 1) * 300 + (k - 1) * 115 * 0.6, trayY, 0.6, 0.6);
        }
    }
    s.save(path);
}

void menu(const PictureSet& set, const Fonts& fonts, bool longScreen, const std::string& path) {
    // The long screen is 2340 high and has its own background picture.
    double h = longScreen ? 2340 : kH;
    Screen s(kW, h);
    s.put(find(set, longScreen ? "index_x.jpg" : "index.jpg"), kW / 2, h / 2);
    // h / 2 - h / 8 is 3/8 of the height from the bottom: 720 on the normal screen and 877.5 on
    // the long one. The second button is a fixed 230 below.
    s.put(find(set, "btn_game_block.png"), kW / 2, h / 2 - h / 8);
    s.put(find(set, "btn_game_hex.png"), kW / 2, h / 2 - h / 8 - 230);
    (void)fonts;
    s.save(path);
}

// Shows the rating prompt and the video panel on one dimmed screen, each placed around its own
// centre height.
void dialogs(const PictureSet& set, const Fonts& fonts, Lang lang, const std::string& path) {
    Screen s(kW, kH);
    s.put(find(set, "bg.jpg"), kW / 2, kH / 2);
    s.rect(0, 0, kW, kH, {0, 0, 0, 192 / 255.0});
    bool cn = lang == Lang::Cn;
    // Rating prompt in the upper half.
    double cy = kH / 2 + 380;
    s.text(fonts, lang, "How do you like us?", 72, kW / 2, cy + 450);
    s.put(find(set, "starbg.png"), kW / 2, cy + 120);
    for (int k = 1; k <= 5; ++k) {
        // The five stars are 140 apart and centred, from -280 to 280 around the middle.
        s.put(find(set, "btn_star_dark.png"), kW / 2 + 140 * k - 420, cy + 120);
        if (k <= 3) {
            // A lit star goes on top of the dark one at the same point, here for a rating of
            // three.
            s.put(find(set, "btn_star_selected.png"), kW / 2 + 140 * k - 420, cy + 120);
        }
    }
    s.put(find(set, "btn_submit.png"), kW / 2, cy - 240);
    s.put(find(set, "btn_close.png"), kW / 2 + 400, cy + 450, 0.9, 0.9);
    // Watch-video panel in the lower half, its panel at twice its size.
    double py = 560;
    s.put(find(set, "dialog.png"), kW / 2, py, 2, 2);
    s.text(fonts, lang, cn ? "继续游戏？" : "Keep Playing?", 84, kW / 2, py + 255);
    s.text(fonts, lang, cn ? "观看一段视频即可继续" : "Watch a short video", 60, kW / 2, py - 50);
    s.text(fonts, lang, cn ? "剩余次数：1" : "Revives left: 1", 50, kW / 2, py - 200, {0, 1, 0},
           0.01);
    // Anchored at its top edge, so the button hangs down from py - 370 whatever its height.
    s.put(find(set, "btn_watch.png"), kW / 2, py - 370, 1, 1, 1, 0.5, 1);
    s.put(find(set, "btn_close.png"), kW / 2 + 400, py + 250);
    s.save(path);
}

void messages(const PictureSet& set, const Fonts& fonts, Lang lang, const std::string& path) {
    Screen s(kW, kH);
    s.put(find(set, "bg.jpg"), kW / 2, kH / 2);
    bool cn = lang == Lang::Cn;
    // No-move banner as the free-revive case lays it out, then the pause dialog and a toast.
    s.rect(0, 0, kW, kH, {0, 0, 0, 144 / 255.0});
    // Comes to 1510, the middle of the banner; both borders and the message are placed from it.
    double by = kH / 2 + 100 + 200 + 250;
    cairo_surface_t* red = find(set, "banner_red.png");
    // Scales the banner to a height of 280, so its edges lie 140 above and below the centre.
    s.put(red, kW / 2, by, 1, 280.0 / cairo_image_surface_get_height(red));
    // The upper border is anchored at its top and the lower one at its bottom, so both lie inside
    // the banner's edges.
    s.put(find(set, "banner_border.png"), kW / 2, by + 140, 1, 1, 1, 0.5, 1);
    s.put(find(set, "banner_border.png"), kW / 2, by - 140, 1, 1, 1, 0.5, 0);
    s.text(fonts, lang, cn ? "无处可放了！" : "No more moves!", 84, kW / 2, by, palette::kWhite,
           0.01);
    cairo_surface_t* revive = find(set, "btn_revive2.png");
    double ry = kH / 2 - 50 + 250;
    s.put(revive, kW / 2, ry);
    // Half the button's width plus 50 puts the counter's centre 50 units right of the button's
    // edge.
    double lx = kW / 2 + cairo_image_surface_get_width(revive) * 0.5 + 50;
    s.put(find(set, "labelbg.png"), lx, ry, 0.5, 0.5);
    s.text(fonts, lang, "×1", 50, lx, ry + 5);
    s.put(find(set, "btn_close.png"), kW / 2, ry - 150 - 150, 0.8, 0.8);
    // The tutorial panel and hand near the bottom.
    double gy = 420;
    s.put(find(set, "guide_bg.png"), kW / 2, gy);
    s.text(fonts, lang, cn ? "来玩吧！" : "Let's play!", 60, kW / 2, gy + 82);
    s.text(fonts, lang, cn ? "把方块拖到发光的格子上" : "Drag the piece onto the glowing cells", 48,
           kW / 2, gy - 30);
    // Anchored by its top left corner, so the hand extends right and down from the given point.
    s.put(find(set, "hand.png"), kW / 2 + 200, gy + 60, 1, 1, 1, 0, 1);
    s.put(find(set, "btn_playstore.png"), kW / 2, 160);
    s.save(path);
}

} // namespace

void writeContactSheet(const PictureSet& en, const PictureSet& cn, const Fonts& fonts,
                       const std::string& path) {
    const int columns = 8, cellW = 240, cellH = 270, box = 216;
    const int count = static_cast<int>(en.size() + cn.size());
    // Rounds up so that a partly filled last row gets its space: 70 pictures need 77 / 8 = 9 rows.
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    setColour(cr, rgb(24, 26, 36));
    cairo_paint(cr);
    int i = 0;
    for (const auto* set : {&en, &cn}) {
        for (const auto& [name, surface] : *set) {
            // `i` runs on across both sets, so the Chinese pictures follow the English ones
            // directly. Number 10 is in column 2 of row 1, at x = 480 + 12 = 492 and y = 278.
            double x = (i % columns) * cellW + (cellW - box) / 2.0, y = (i / columns) * cellH + 8;
            checker(cr, x, y, box, box);
            double iw = cairo_image_surface_get_width(surface);
            double ih = cairo_image_surface_get_height(surface);
            // Large pictures shrink to fit the box and small ones keep their size: 432 x 216 gets
            // 0.5, 100 x 100 gets 1.
            double scale = std::min(1.0, box / std::max(iw, ih));
            cairo_save(cr);
            cairo_translate(cr, x + (box - iw * scale) / 2, y + (box - ih * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            // The prefix tells apart pictures that have the same name in both sets; the size shown
            // is the original one.
            std::string label = (set == &cn ? "cn/" : "") + name + " " +
                                std::to_string(static_cast<int>(iw)) + "x" +
                                std::to_string(static_cast<int>(ih));
            drawText(cr, fonts.latin(), label, 15, x + box / 2.0, y + box + 22,
                     TextStyle{.fill = rgb(220, 224, 240)}, cellW - 6);
            ++i;
        }
    }
    // The context is released first; the surface must live until the file is written.
    cairo_destroy(cr);
    writePng(sheet, path);
    cairo_surface_destroy(sheet);
}

void writeMockScreens(const PictureSet& en, const PictureSet& cn, const Fonts& fonts,
                      const std::string& folder, const std::string& praiseFont) {
    // Chinese screens take the Chinese picture where there is one, as the search path does.
    PictureSet cnFirst = en;
    // Replaces entries that have a Chinese picture and keeps the English ones for the rest, so
    // each lookup still succeeds where the English set would.
    for (const auto& [name, surface] : cn) {
        cnFirst[name] = surface;
    }
    play1010(en, fonts, Lang::En, folder + "/mock_play_1010.png", false, praiseFont);
    play1010(en, fonts, Lang::En, folder + "/mock_game_over.png", true, praiseFont);
    playHex(en, fonts, Lang::En, folder + "/mock_play_hex.png");
    menu(en, fonts, false, folder + "/mock_menu.png");
    // The Chinese menu uses the long screen, so these two calls cover both languages and both
    // heights.
    menu(cnFirst, fonts, true, folder + "/mock_menu_cn_long.png");
    dialogs(en, fonts, Lang::En, folder + "/mock_dialogs.png");
    dialogs(cnFirst, fonts, Lang::Cn, folder + "/mock_dialogs_cn.png");
    messages(cnFirst, fonts, Lang::Cn, folder + "/mock_messages_cn.png");
    messages(en, fonts, Lang::En, folder + "/mock_messages.png");
}

} // namespace assetgen
