// Full-screen backgrounds: the play ground and the menu with the game's title.
#include "tools/assetgen/Pictures.h"

#include <cmath>

namespace assetgen {

namespace {

// A deep night-blue ground with soft coloured glows and a sprinkle of faint tiles, dark enough
// that bright cells always stand out on it.
void ground(const DrawContext& c, unsigned seed) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height);
    Colour top = lighter(palette::kDusk, 0.06), bottom = palette::kNight;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    const struct {
        double x, y, r;
        int type;
    } glows[] = {{0.1, 0.12, 0.7, 6}, {0.95, 0.45, 0.6, 5}, {0.15, 0.85, 0.65, 1}};
    for (const auto& glow : glows) {
        Colour col = colourType(glow.type);
        double cx = glow.x * c.width, cy = glow.y * c.height, r = glow.r * c.width;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.16);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, c.width, c.height);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    Dice dice(seed);
    for (int i = 0; i < 46; ++i) {
        double x = dice.range(0, c.width), y = dice.range(0, c.height);
        double s = dice.range(24, 70);
        int type = 1 + static_cast<int>(dice.next() * 6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.range(-0.5, 0.5));
        if (i % 2 == 0) {
            roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.2);
        } else {
            hexagon(cr, 0, 0, s, s * 1.155, s * 0.1);
        }
        setColour(cr, withAlpha(colourType(type), dice.range(0.04, 0.09)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The title is spelt in bevelled tiles, one per letter in the six colours, as the game's pieces.
void title(const DrawContext& c, double cy) {
    cairo_t* cr = c.cr;
    const std::string word = "Tilmoran";
    const int colours[] = {1, 2, 3, 4, 5, 6, 1, 2};
    double tile = 108, pitch = 118;
    double x0 = c.width / 2 - pitch * (word.size() - 1) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        double cx = x0 + i * pitch, y = cy + (i % 2 == 0 ? -8 : 8);
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_rotate(cr, (i % 2 == 0 ? -1 : 1) * 0.06);
        Shape shape = roundedRectShape(-tile / 2, -tile / 2, tile, tile, 24);
        dropShadow(cr, shape, 8, 0.55);
        shape(cr, -4);
        setColour(cr, palette::kWhite);
        cairo_fill(cr);
        Colour face = colourType(colours[i]);
        bevel(cr, shape, face, 12);
        TextStyle style{
            .fill = palette::kWhite, .outline = darker(face, 0.55), .outlineWidth = 9, .shadow = 4};
        drawText(cr, c.fonts.latin(), std::string(1, word[i]), 86, 0, -4, style);
        cairo_restore(cr);
    }
}

void tagline(const DrawContext& c, double cy) {
    std::string text = c.lang == Lang::Cn ? "放置 · 填满 · 消除" : "Place · Fill · Clear";
    c.fonts.requireGlyphs(c.lang, text);
    TextStyle style{
        .fill = rgb(220, 228, 255), .outline = palette::kInk, .outlineWidth = 6, .shadow = 3};
    drawText(c.cr, c.fonts.forLang(c.lang), text, 58, c.width / 2, cy, style);
}

void play(const DrawContext& c) {
    ground(c, 7);
}

void menu(const DrawContext& c) {
    ground(c, 11);
    // The mode buttons sit at 3/8 of the height from the bottom; the title takes the upper part.
    double titleY = c.height * 0.3;
    title(c, titleY);
    tagline(c, titleY + 130);
}

} // namespace

void addBackgroundPictures(DrawerTable& table) {
    table["bg.jpg"] = play;
    table["bg_x.jpg"] = play;
    table["index.jpg"] = menu;
    table["index_x.jpg"] = menu;
}

} // namespace assetgen
