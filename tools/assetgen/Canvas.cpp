// Drawing helpers shared by every picture: colours, rounded shapes, the bevelled tile look, files.
#include "tools/assetgen/Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

// Turns colours and outlines into finished cairo drawings and image files. A Shape traces its
// outline at whatever inset it is asked for, so bevel() and dropShadow() can call the same one
// several times, for rim, face, gloss and shadow passes, without knowing its form. The button
// helpers stack these layers. Painting relies on cairo_fill() clearing the current path, so each
// layer starts with an empty one. The two writers store a finished surface and throw when the file
// cannot be written.
Colour rgb(int r, int g, int b, double a) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

// Blends linearly in each channel: 0 gives `from`, 1 gives `to`. `t` is not clamped, so callers
// keep it between 0 and 1.
Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// The white target carries the colour's own alpha, so only the brightness moves: 0.2 lightened by
// 0.45 becomes 0.2 + 0.8 * 0.45 = 0.56.
Colour lighter(Colour c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Colour darker(Colour c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Colour withAlpha(Colour c, double a) {
    return {c.r, c.g, c.b, a};
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Shapes with a large inset can ask for a negative radius, which becomes a sharp corner here.
    // Half the shorter side is the upper limit, where the ends turn into semicircles.
    radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
    // Without a new sub-path cairo would draw a line from the previous point to the first arc.
    // Between the arcs that same behaviour supplies the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points,
                    double radius) {
    // Each corner is cut by a quadratic-looking curve between the points `radius` along both
    // edges, which keeps the outline inside the sharp polygon.
    const size_t n = points.size();
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: for i =
        // 0 and n = 6 it gives 5.
        auto [px, py] = points[(i + n - 1) % n];
        auto [cx, cy] = points[i];
        auto [nx, ny] = points[(i + 1) % n];
        double l1 = std::hypot(px - cx, py - cy), l2 = std::hypot(nx - cx, ny - cy);
        // A cut takes at most half an edge, so the cuts of two neighbouring corners cannot cross.
        // The lengths are divisors below, so neighbouring points must differ.
        double r = std::min({radius, l1 / 2, l2 / 2});
        double ax = cx + (px - cx) * r / l1, ay = cy + (py - cy) * r / l1;
        double bx = cx + (nx - cx) * r / l2, by = cy + (ny - cy) * r / l2;
        if (i == 0) {
            cairo_move_to(cr, ax, ay);
        } else {
            cairo_line_to(cr, ax, ay);
        }
        // Both control points lie two thirds of the way to the corner, which makes the cubic curve
        // equal to the quadratic one with the corner as its control point.
        cairo_curve_to(cr, (ax + 2 * cx) / 3, (ay + 2 * cy) / 3, (bx + 2 * cx) / 3,
                       (by + 2 * cy) / 3, bx, by);
    }
    cairo_close_path(cr);
}

void hexagon(cairo_t* cr, double cx, double cy, double w, double h, double radius) {
    roundedPolygon(cr,
                   {{cx, cy - h / 2},
                    {cx + w / 2, cy - h / 4},
                    {cx + w / 2, cy + h / 4},
                    {cx, cy + h / 2},
                    {cx - w / 2, cy + h / 4},
                    {cx - w / 2, cy - h / 4}},
                   radius);
}

Shape roundedRectShape(double x, double y, double w, double h, double radius) {
    return [=](cairo_t* cr, double inset) {
        // The radius shrinks more slowly than the sides, so inner corners stay round: radius 24 at
        // inset 12 becomes 16.8. A negative inset enlarges the box and its radius alike.
        roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset * 0.6);
    };
}

Shape hexagonShape(double cx, double cy, double w, double h, double radius) {
    // Moving every side in by `inset` shrinks the point-to-point height by inset / cos 30.
    return [=](cairo_t* cr, double inset) {
        // At inset 9 the width loses 18 and the height 20.8, so the rim is equally thick along all
        // six sides.
        hexagon(cr, cx, cy, w - 2 * inset, h - 2 * inset / std::cos(M_PI / 6),
                radius - inset * 0.5);
    };
}

Shape circleShape(double cx, double cy, double radius) {
    return [=](cairo_t* cr, double inset) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius - inset, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
}

// Paints the whole shape with the rim gradient, then lays the smaller flat face and its gloss on
// top. The save and restore pair undoes the shift and the clip.
void bevel(cairo_t* cr, const Shape& shape, Colour face, double rim) {
    double x1, y1, x2, y2;
    cairo_save(cr);
    shape(cr, 0);
    // Measuring leaves the path in place, and the fill below uses it. The bounds make the gradient
    // span the shape's own height.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    Colour top = lighter(face, 0.45), bottom = darker(face, 0.32);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, face.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, face.r, face.g, face.b, face.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, face.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // The face sits a little high on the rim, so the light edge is thinner than the dark one
    // and the tile seems to stand up from the board.
    cairo_translate(cr, 0, -rim * 0.25);
    shape(cr, rim);
    setColour(cr, face);
    cairo_fill(cr);

    // A faint gloss on the upper part of the face, kept clear of its centre.
    shape(cr, rim);
    cairo_clip(cr);
    // `y1` was measured before the shift, but the gloss is drawn in shifted coordinates and so
    // moves with the face. For a height of 100 and a rim of 10 it covers the top 24 units.
    double fy1 = y1 + rim, fh = (y2 - y1) - 2 * rim;
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, fy1, 0, fy1 + fh * 0.3);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.22 * face.a);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, x1, fy1, x2 - x1, fh * 0.3);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

void dropShadow(cairo_t* cr, const Shape& shape, double offset, double alpha) {
    // A few widening passes of low alpha give a soft edge without a blur filter.
    cairo_save(cr);
    cairo_translate(cr, 0, offset);
    for (int i = 0; i < 4; ++i) {
        // The passes reach 0, 1.5, 3 and 4.5 units beyond the shape. The middle gets all four and
        // the outermost ring only one, so the shadow fades outwards.
        shape(cr, -i * 1.5);
        cairo_set_source_rgba(cr, 0, 0, 0.05, alpha / 4);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double size, Colour face) {
    double c = size / 2, r = size / 2 - 8;
    dropShadow(cr, circleShape(c, c, r), 4, 0.45);
    // A white ring keeps round buttons readable on every ground, bright or dark.
    cairo_arc(cr, c, c - 1, r, 0, 2 * M_PI);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
    // The disc's radius is 5 less than the white circle's around the same centre, which leaves an
    // even ring.
    bevel(cr, circleShape(c, c - 1, r - 5), face, size * 0.06);
}

void pillButton(cairo_t* cr, double w, double h, Colour face) {
    // Half the inner height as radius makes the ends semicircles. The face keeps that form: at h =
    // 116 the radii are 50 and 45 for heights of 100 and 90.
    double m = 8, r = (h - 2 * m) / 2;
    dropShadow(cr, roundedRectShape(m, m, w - 2 * m, h - 2 * m - 2, r), 4, 0.45);
    roundedRect(cr, m, m - 1, w - 2 * m, h - 2 * m, r);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
    bevel(cr, roundedRectShape(m + 5, m + 4, w - 2 * m - 10, h - 2 * m - 10, r - 5), face,
          h * 0.07);
}

void writePng(cairo_surface_t* surface, const std::string& path) {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be set before the compressor is created. The standard one ends the
    // process on a fatal libjpeg error, so such errors do not arrive as exceptions.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space and would overwrite the quality, so this call
    // stands between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        // Cairo keeps native-endian 0xAARRGGBB words; backgrounds are opaque, so the
        // premultiplied values are the colours themselves.
        const auto* src = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // Shifting the whole word works on either byte order: 0xFF336699 gives 0x33, 0x66,
            // 0x99.
            row[x * 3] = (src[x] >> 16) & 0xff;
            row[x * 3 + 1] = (src[x] >> 8) & 0xff;
            row[x * 3 + 2] = src[x] & 0xff;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the rest of the compressed data, so it has to come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only now, so a full disk can first show up here.
    if (std::fclose(out) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace assetgen
