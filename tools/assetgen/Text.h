// Text in pictures: the two fonts loaded through FreeType, drawn by cairo with outline and shadow.
#pragma once

#include "tools/assetgen/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace assetgen {

enum class Lang { En, Cn };

class Fonts {
public:
    Fonts(const std::string& latinPath, const std::string& cjkPath);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* latin() const { return latinFace; }
    cairo_font_face_t* cjk() const { return cjkFace; }
    cairo_font_face_t* forLang(Lang lang) const { return lang == Lang::Cn ? cjkFace : latinFace; }
    // Throws when the font of `lang` lacks a glyph of `utf8`: a picture must never show a box.
    void requireGlyphs(Lang lang, const std::string& utf8) const;

private:
    FT_Library library = nullptr;
    FT_Face latinFt = nullptr;
    FT_Face cjkFt = nullptr;
    cairo_font_face_t* latinFace = nullptr;
    cairo_font_face_t* cjkFace = nullptr;
};

struct TextStyle {
    Colour fill = palette::kWhite;
    Colour outline = palette::kInk;
    double outlineWidth = 0;                // 0: none
    double shadow = 0;                      // downward offset of a dark copy; 0: none
    cairo_pattern_t* fillPattern = nullptr; // overrides `fill` when set
};

// Draws one line of text centred on (cx, cy) by its ink box, shrinking it to fit `maxWidth`.
void drawText(cairo_t* cr, cairo_font_face_t* face, const std::string& utf8, double size, double cx,
              double cy, const TextStyle& style, double maxWidth = 1e9);

} // namespace assetgen
