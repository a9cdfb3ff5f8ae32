// Text in pictures: the two fonts loaded through FreeType, drawn by cairo with outline and shadow.
#include "tools/assetgen/Text.h"

#include <stdexcept>

namespace assetgen {

namespace {

FT_Face openFace(FT_Library library, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot open font " + path);
    }
    return face;
}

// Decodes UTF-8 into code points; the texts are ours, so malformed input is a programming error.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) {
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Hands the FreeType face to cairo, which closes it when the last user of its font face is gone.
cairo_font_face_t* wrapFace(FT_Face face) {
    static const cairo_user_data_key_t key{};
    cairo_font_face_t* wrapped = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_font_face_set_user_data(wrapped, &key, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return wrapped;
}

} // namespace

Fonts::Fonts(const std::string& latinPath, const std::string& cjkPath) {
    // One FreeType library for the whole run: cairo may keep faces in its caches after we let
    // go of them, so the library is never shut down while the process lives.
    static FT_Library shared = nullptr;
    if (!shared && FT_Init_FreeType(&shared) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    library = shared;
    latinFt = openFace(library, latinPath);
    cjkFt = openFace(library, cjkPath);
    latinFace = wrapFace(latinFt);
    cjkFace = wrapFace(cjkFt);
}

Fonts::~Fonts() {
    cairo_font_face_destroy(latinFace);
    cairo_font_face_destroy(cjkFace);
}

void Fonts::requireGlyphs(Lang lang, const std::string& utf8) const {
    FT_Face face = lang == Lang::Cn ? cjkFt : latinFt;
    for (char32_t cp : decode(utf8)) {
        if (cp != U'\n' && cp != U' ' && FT_Get_Char_Index(face, cp) == 0) {
            throw std::runtime_error("font has no glyph for U+" + std::to_string(cp) + " in \"" +
                                     utf8 + "\"");
        }
    }
}

void drawText(cairo_t* cr, cairo_font_face_t* face, const std::string& utf8, double size, double cx,
              double cy, const TextStyle& style, double maxWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_text_extents_t ext;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, utf8.c_str(), &ext);
    if (ext.width + style.outlineWidth > maxWidth) {
        size *= maxWidth / (ext.width + style.outlineWidth);
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, utf8.c_str(), &ext);
    }
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;

    if (style.shadow > 0) {
        cairo_move_to(cr, x, y + style.shadow);
        cairo_text_path(cr, utf8.c_str());
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(cr, 0, 0, 0.05, 0.45);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgba(cr, 0, 0, 0.05, 0.45);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0) {
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    if (style.fillPattern) {
        cairo_set_source(cr, style.fillPattern);
    } else {
        setColour(cr, style.fill);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
