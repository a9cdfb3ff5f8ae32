// Dialog pieces: banners and their border, the dialog panel, label and tutorial plates, the
// rating plate and the tutorial hand.
#include "tools/assetgen/Pictures.h"

#include <cmath>

namespace assetgen {

namespace {

const Colour kAccent = colourType(5);

void verticalGradient(cairo_t* cr, double y1, double y2, Colour top, Colour bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// A plate of the house style: light rim, dark translucent face.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, double border,
           Colour edge, double faceAlpha) {
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, edge);
    cairo_fill(cr);
    roundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, r - border);
    verticalGradient(cr, y, y + h, withAlpha(lighter(palette::kDusk, 0.12), faceAlpha),
                     withAlpha(palette::kNight, faceAlpha));
    cairo_fill(cr);
}

void banner(const DrawContext& c) {
    // Stretched across the screen by the game, so everything here runs horizontally.
    double top = 24, bottom = c.height - 24;
    cairo_rectangle(c.cr, 0, top - 16, c.width, bottom - top + 32);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top - 16, 0, bottom + 16);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0.1, 0, 0, 0.05, 0.4);
    cairo_pattern_add_color_stop_rgba(shade, 0.9, 0, 0, 0.05, 0.4);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.05, 0);
    cairo_set_source(c.cr, shade);
    cairo_fill(c.cr);
    cairo_pattern_destroy(shade);
    cairo_rectangle(c.cr, 0, top, c.width, bottom - top);
    verticalGradient(c.cr, top, bottom, rgb(74, 66, 170), rgb(42, 38, 110));
    cairo_fill(c.cr);
    for (double y : {top, bottom - 8}) {
        cairo_rectangle(c.cr, 0, y, c.width, 8);
        setColour(c.cr, kAccent);
        cairo_fill(c.cr);
    }
    cairo_rectangle(c.cr, 0, top + 16, c.width, 3);
    setColour(c.cr, withAlpha(palette::kWhite, 0.18));
    cairo_fill(c.cr);
}

void bannerRed(const DrawContext& c) {
    cairo_rectangle(c.cr, 0, 0, c.width, c.height);
    verticalGradient(c.cr, 0, c.height, rgb(236, 76, 98), rgb(186, 32, 70));
    cairo_fill(c.cr);
    // Faint diagonal stripes keep the wide band from looking like a flat fill.
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 0, 0, c.width, c.height);
    cairo_clip(c.cr);
    setColour(c.cr, withAlpha(palette::kWhite, 0.05));
    for (double x = -c.height; x < c.width; x += 90) {
        cairo_move_to(c.cr, x, c.height);
        cairo_line_to(c.cr, x + c.height, 0);
        cairo_line_to(c.cr, x + c.height + 40, 0);
        cairo_line_to(c.cr, x + 40, c.height);
        cairo_close_path(c.cr);
    }
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void bannerBorder(const DrawContext& c) {
    // Used at both edges of the red band, so it is symmetric top to bottom.
    cairo_rectangle(c.cr, 0, 0, c.width, c.height);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height);
    Colour gold = colourType(3);
    cairo_pattern_add_color_stop_rgba(g, 0, gold.r * 0.7, gold.g * 0.7, gold.b * 0.7, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, gold.r, gold.g, gold.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.97, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.65, gold.r, gold.g, gold.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, gold.r * 0.7, gold.g * 0.7, gold.b * 0.7, 1);
    cairo_set_source(c.cr, g);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
}

void dialogPanel(const DrawContext& c) {
    // Shown at twice its size, so every line here is half as thick as it will look.
    double m = 6;
    dropShadow(c.cr, roundedRectShape(m, m, c.width - 2 * m, c.height - 2 * m, 34), 4, 0.5);
    plate(c.cr, m, m, c.width - 2 * m, c.height - 2 * m, 34, 4, palette::kWhite, 1.0);
    // A lighter title band under the dialog's title line.
    cairo_save(c.cr);
    roundedRect(c.cr, m + 4, m + 4, c.width - 2 * m - 8, c.height - 2 * m - 8, 30);
    cairo_clip(c.cr);
    cairo_rectangle(c.cr, 0, 0, c.width, 92);
    verticalGradient(c.cr, 0, 92, rgb(86, 78, 190), rgb(64, 58, 150));
    cairo_fill(c.cr);
    cairo_rectangle(c.cr, 0, 92, c.width, 3);
    setColour(c.cr, kAccent);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void labelPlate(const DrawContext& c) {
    double m = 6;
    plate(c.cr, m, m, c.width - 2 * m, c.height - 2 * m, (c.height - 2 * m) / 2, 6,
          lighter(kAccent, 0.2), 0.95);
}

void guidePlate(const DrawContext& c) {
    double m = 8;
    dropShadow(c.cr, roundedRectShape(m, m, c.width - 2 * m, c.height - 2 * m, 40), 5, 0.5);
    plate(c.cr, m, m, c.width - 2 * m, c.height - 2 * m, 40, 5, kAccent, 0.94);
}

void ratingPlate(const DrawContext& c) {
    double m = 8;
    plate(c.cr, m, m, c.width - 2 * m, c.height - 2 * m, 64, 5, lighter(kAccent, 0.1), 0.96);
    // A dimple under each of the five stars, on the widget's 140 pitch.
    for (int k = 1; k <= 5; ++k) {
        cairo_arc(c.cr, 140.0 * k + 10, c.height / 2, 66, 0, 2 * M_PI);
        setColour(c.cr, withAlpha(palette::kNight, 0.6));
        cairo_fill(c.cr);
    }
}

void hand(const DrawContext& c) {
    // The picture is placed by its top-left corner, so the fingertip sits there and the hand
    // trails down to the right.
    cairo_t* cr = c.cr;
    auto parts = [&](cairo_t* cr, double grow) {
        auto rr = [&](double x, double y, double w, double h, double r) {
            roundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        };
        rr(-16, 0, 32, 104, 16);   // index finger
        rr(-20, 64, 100, 104, 30); // palm
        rr(14, 56, 28, 56, 14);    // middle finger, folded
        rr(38, 62, 26, 52, 13);    // ring finger, folded
        rr(60, 70, 22, 46, 11);    // little finger, folded
        cairo_save(cr);
        // The thumb leans up along the palm's left side, towards the pointing finger.
        cairo_translate(cr, -8, 128);
        cairo_rotate(cr, 0.93);
        rr(-50, -16, 62, 32, 16); // thumb
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 30, 12);
    cairo_rotate(cr, -0.42);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    cairo_translate(cr, 4, 6);
    parts(cr, 5);
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    parts(cr, 5);
    setColour(cr, palette::kInk);
    cairo_fill(cr);
    parts(cr, 0);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
    // Creases between the folded fingers and a cuff give the shape its reading as a hand.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, rgb(190, 196, 222));
    for (double x : {38.0, 61.0}) {
        cairo_move_to(cr, x, 66);
        cairo_line_to(cr, x, 96);
    }
    cairo_stroke(cr);
    roundedRect(cr, -18, 150, 96, 22, 8);
    setColour(cr, kAccent);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void addPanelPictures(DrawerTable& table) {
    table["banner.png"] = banner;
    table["banner_red.png"] = bannerRed;
    table["banner_border.png"] = bannerBorder;
    table["dialog.png"] = dialogPanel;
    table["labelbg.png"] = labelPlate;
    table["guide_bg.png"] = guidePlate;
    table["starbg.png"] = ratingPlate;
    table["hand.png"] = hand;
}

} // namespace assetgen
