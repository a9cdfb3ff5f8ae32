// The screen-shape rules of the layout.
#include "services/LayoutMetrics.h"

namespace game {

LayoutMetrics computeLayoutMetrics(float width, float height) {
    // Before a view exists the size is 0 × 0; that is no screen shape at all, so the short one.
    const float ratio = width > 0.0f ? height / width : 0.0f;
    const double r = static_cast<double>(ratio);
    LayoutMetrics metrics;
    metrics.isLongScreen = r > 11.0 / 6.0;
    metrics.headerHeight = metrics.isLongScreen ? 270.0f : 160.0f;
    metrics.headerContentY = metrics.isLongScreen ? height - 135.0f - 30.0f : height - 80.0f;
    metrics.adBannerHeight = r >= 79.0 / 45.0 ? 270 : 160;
    const float column = width < kContentColumnWidth ? width : kContentColumnWidth;
    metrics.contentLeft = (width - column) / 2;
    metrics.contentRight = metrics.contentLeft + column;
    return metrics;
}

} // namespace game
