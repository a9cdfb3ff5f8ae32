// The layout numbers that depend on the screen's shape, as a function of its size alone.
#pragma once

namespace game {

struct LayoutMetrics {
    // Taller than 11:6: the long-screen backgrounds and the tall header.
    bool isLongScreen = false;
    float headerHeight = 0.0f;
    // Where the play scenes centre their header content.
    float headerContentY = 0.0f;
    // The strip at the bottom of the play scenes kept free for the banner ad.
    int adBannerHeight = 0;
    // The column the play scenes lay their content out in: the design width, centred, or the
    // whole screen when that is narrower. A screen wider than the design (a tablet, a landscape
    // window) shows the background beside it; the header's labels and buttons stay inside.
    float contentLeft = 0.0f;
    float contentRight = 0.0f;
};

inline constexpr float kContentColumnWidth = 1080.0f;

// The shape is height ÷ width taken in single precision and compared with double thresholds,
// as the layouts were tuned against; so a screen of exactly 11:6 counts as long (the float
// ratio rounds up past 11/6) and one of exactly 79:45 gets the short strip (it rounds down).
// The header threshold (11/6) and the banner threshold (79/45, which 16:9 passes) differ on
// purpose: a 16:9 phone has the short header and the tall banner strip.
LayoutMetrics computeLayoutMetrics(float width, float height);

} // namespace game
