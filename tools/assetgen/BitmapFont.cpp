// The praise words' bitmap font: glyph atlas page and its text .fnt description.
#include "tools/assetgen/BitmapFont.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Packs the characters 32 to 126 into rows on `page` and collects one .fnt line for each on the
// way, so picture and description come from the same measurements. For each character the code
// measures the ink, finds a cell, draws shadow, outline and gradient fill, then records cell,
// offsets and advance. The header is put together last, because it carries the number of
// characters. The page surface stays with the caller; a page that is too short ends in an
// exception.
std::string drawBitmapFont(cairo_surface_t* page, const Fonts& fonts, const std::string& pageFile) {
    const int pageW = cairo_image_surface_get_width(page);
    const int pageH = cairo_image_surface_get_height(page);
    const double outline = 12, shadow = 6;
    // Half of the outline lies outside the letter: 12 / 2 = 6, plus 2 spare pixels, makes a pad of
    // 8.
    const int pad = static_cast<int>(std::ceil(outline / 2)) + 2;

    cairo_t* cr = cairo_create(page);
    cairo_set_font_face(cr, fonts.latin());
    cairo_set_font_size(cr, kPraiseFontSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const int base = static_cast<int>(std::ceil(fe.ascent));
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent));

    std::ostringstream chars;
    int count = 0, penX = 0, penY = 0, rowH = 0;
    for (int code = 32; code < 127; ++code) {
        const char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, text, &te);
        // The space has no ink, so its cell is 0 x 0 and only its advance counts.
        int gw = code == ' ' ? 0 : static_cast<int>(std::ceil(te.width)) + 2 * pad;
        // The shadow falls below the letter, so only the height grows by it.
        int gh = code == ' ' ? 0 : static_cast<int>(std::ceil(te.height + shadow)) + 2 * pad;
        if (penX + gw > pageW) {
            penX = 0;
            penY += rowH + 2;
            rowH = 0;
        }
        if (penY + gh > pageH) {
            throw std::runtime_error("praise font does not fit its page");
        }
        // Position the glyph so its ink box starts `pad` inside its cell.
        double ox = penX + pad - te.x_bearing, oy = penY + pad - te.y_bearing;
        if (gw > 0) {
            cairo_move_to(cr, ox, oy + shadow);
            cairo_text_path(cr, text);
            cairo_set_line_width(cr, outline);
            // Round joins keep the outline within 6 units of the letter; mitred corners could
            // spike out of the cell.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(cr, 0.1, 0.02, 0.12, 0.55);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);

            cairo_move_to(cr, ox, oy);
            cairo_text_path(cr, text);
            cairo_set_source_rgb(cr, 0.38, 0.1, 0.26);
            cairo_stroke_preserve(cr);
            // Warm sunny fill, lighter at the top of each glyph: one gradient for the whole line
            // height, so every letter shades the same way.
            double lineTop = oy - fe.ascent;
            cairo_pattern_t* g =
                cairo_pattern_create_linear(0, lineTop + fe.ascent * 0.2, 0, lineTop + fe.ascent);
            cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.97, 0.62);
            cairo_pattern_add_color_stop_rgb(g, 0.55, 1.0, 0.82, 0.2);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.55, 0.1);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        const int xoffset = static_cast<int>(std::lround(te.x_bearing)) - pad;
        // The offset runs from the top of the line to the top of the cell. With base 100,
        // y_bearing -70 and pad 8 it is 22.
        const int yoffset = base + static_cast<int>(std::lround(te.y_bearing)) - pad;
        // Widens the advance by 12 * 0.3 = 3.6 before rounding, so outlined neighbours overlap
        // less: 60 becomes 64.
        const int xadvance = static_cast<int>(std::lround(te.x_advance + outline * 0.3));
        chars << "char id=" << code << " x=" << penX << " y=" << penY << " width=" << gw
              << " height=" << gh << " xoffset=" << xoffset << " yoffset=" << yoffset
              << " xadvance=" << xadvance << " page=0 chnl=15\n";
        ++count;
        // The gap of 2 keeps neighbouring cells apart when the page is sampled at another scale.
        penX += gw + 2;
        rowH = std::max(rowH, gh);
    }
    cairo_destroy(cr);

    std::ostringstream fnt;
    fnt << "info face=\"Baloo\" size=" << kPraiseFontSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=2,2\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << count << "\n" << chars.str();
    return fnt.str();
}

} // namespace assetgen
