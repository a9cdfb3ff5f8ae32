// Light pictures drawn per pixel: the praise glow and the particle spark.
#include "tools/assetgen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Writes a picture whose stored colour already fades to black with its alpha. The glow is drawn
// with (one, one) blending, which ignores alpha, so only colours that fade themselves give a
// soft edge; with ordinary blending the same picture still looks right.
template <typename Intensity>
void paintLight(const DrawContext& c, Colour colour, Intensity intensity) {
    cairo_surface_t* s = cairo_get_target(c.cr);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            double i = std::clamp(intensity((x + 0.5) / w, (y + 0.5) / h), 0.0, 1.0);
            // Cairo stores premultiplied colour: the file gets colour x i, so this stores
            // colour x i x i.
            auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(v * i * i * 255)); };
            uint32_t a = static_cast<uint32_t>(std::lround(i * 255));
            row[x] = (a << 24) | (ch(colour.r) << 16) | (ch(colour.g) << 8) | ch(colour.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

void praiseGlow(const DrawContext& c) {
    paintLight(c, rgb(255, 236, 170), [](double u, double v) {
        double dx = (u - 0.5) * 2, dy = (v - 0.5) * 2;
        double halo = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
        double streak = std::exp(-dy * dy * 40) * std::max(0.0, 1 - dx * dx);
        return 0.75 * halo * halo + 0.55 * streak;
    });
}

void spark(const DrawContext& c) {
    paintLight(c, palette::kWhite, [](double u, double v) {
        double d = std::hypot(u - 0.5, v - 0.5) * 2;
        return d < 0.3 ? 1.0 : std::max(0.0, 1 - (d - 0.3) / 0.7);
    });
}

} // namespace

void addGlowPictures(DrawerTable& table) {
    table["effectrow2.png"] = praiseGlow;
    table["particle/spark.png"] = spark;
}

} // namespace assetgen
