// White pictograms for the round buttons, traced as cairo paths around a centre.
#include "tools/assetgen/Icons.h"

#include <cmath>

namespace assetgen {

namespace {

// Draws an arc with an arrowhead at its end, as a filled outline.
void arrowArc(cairo_t* cr, double cx, double cy, double r, double from, double to, double width) {
    // The save covers the source, line width and cap but not the path, so a path the caller had
    // begun is lost here.
    cairo_save(cr);
    // An open current point would make cairo_arc draw a straight line to the arc's start.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, from, to);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Arrowhead: a triangle pointing along the arc's tangent at its end.
    double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
    // Angles grow clockwise on screen because y points down, so this is the direction of travel
    // only for arcs drawn with cairo_arc. At to = 0 it gives (0, 1), straight down.
    double tx = -std::sin(to), ty = std::cos(to); // tangent, direction of travel
    double nx = std::cos(to), ny = std::sin(to);  // outward normal
    // With width 10 the tip lies 16 beyond the arc's end, and the rear corners sit 12.5 to either
    // side and 3 back, which hides the stroke's round cap.
    double len = width * 1.6, half = width * 1.25;
    roundedPolygon(cr,
                   {{ex + tx * len, ey + ty * len},
                    {ex + nx * half - tx * width * 0.3, ey + ny * half - ty * width * 0.3},
                    {ex - nx * half - tx * width * 0.3, ey - ny * half - ty * width * 0.3}},
                   width * 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

// Runs the icon twice, dark copy first so that the coloured one covers it. An icon either leaves
// its path for the fill here or paints itself with the current source and leaves an empty path.
void paintIcon(cairo_t* cr, const Icon& icon, double cx, double cy, double s, Colour colour) {
    cairo_save(cr);
    // Overlapping bars, as in iconClose and iconPlus, merge under this rule; even-odd would punch
    // a hole where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Icons fill their own paths (some stroke arcs), so each pass sets the source first.
    cairo_set_source_rgba(cr, 0, 0, 0.08, 0.3);
    icon(cr, cx, cy + s * 0.04, s);
    cairo_fill(cr);
    setColour(cr, colour);
    icon(cr, cx, cy, s);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconPause(cairo_t* cr, double cx, double cy, double s) {
    double w = s * 0.2, h = s * 0.62;
    roundedRect(cr, cx - s * 0.2 - w / 2, cy - h / 2, w, h, w * 0.35);
    roundedRect(cr, cx + s * 0.2 - w / 2, cy - h / 2, w, h, w * 0.35);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s) {
    // For s = 100 the triangle runs from 19.8 left of cx to 36 right, which puts its centre of
    // mass, not its bounding box, close to cx.
    double r = s * 0.36;
    roundedPolygon(cr, {{cx - r * 0.55, cy - r}, {cx + r, cy}, {cx - r * 0.55, cy + r}}, s * 0.08);
}

void iconClose(cairo_t* cr, double cx, double cy, double s) {
    double d = s * 0.3, w = s * 0.17;
    // Points are transformed as they are added, so the path stays tilted after the restore and the
    // caller can still fill it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    // 1.41 is about the square root of 2, so after the turn each bar's end reaches about d from
    // the centre in both x and y.
    roundedRect(cr, -w / 2, -d * 1.41, w, d * 2.82, w / 2);
    roundedRect(cr, -d * 1.41, -w / 2, d * 2.82, w, w / 2);
    cairo_restore(cr);
}

void iconHome(cairo_t* cr, double cx, double cy, double s) {
    double w = s * 0.62, roofTop = cy - s * 0.38, eave = cy - s * 0.02, base = cy + s * 0.34;
    // One outline goes round the doorway as a notch from the base, so no hole has to be cut.
    roundedPolygon(cr,
                   {{cx, roofTop},
                    {cx + w * 0.62, eave},
                    {cx + w * 0.42, eave},
                    {cx + w * 0.42, base},
                    {cx + w * 0.12, base},
                    {cx + w * 0.12, cy + s * 0.12},
                    {cx - w * 0.12, cy + s * 0.12},
                    {cx - w * 0.12, base},
                    {cx - w * 0.42, base},
                    {cx - w * 0.42, eave},
                    {cx - w * 0.62, eave}},
                   s * 0.04);
}

void iconRetry(cairo_t* cr, double cx, double cy, double s) {
    // Filled in place by arrowArc, so only a harmless empty path is left for the caller.
    arrowArc(cr, cx, cy, s * 0.28, -M_PI * 0.35, M_PI * 1.35, s * 0.13);
    cairo_new_path(cr);
}

void iconRefresh(cairo_t* cr, double cx, double cy, double s) {
    // The second arc is the first turned by half a circle, leaving a gap of 0.15 pi at each side.
    arrowArc(cr, cx, cy, s * 0.28, -M_PI * 0.95, -M_PI * 0.1, s * 0.12);
    arrowArc(cr, cx, cy, s * 0.28, M_PI * 0.05, M_PI * 0.9, s * 0.12);
    cairo_new_path(cr);
}

void iconPlus(cairo_t* cr, double cx, double cy, double s) {
    double w = s * 0.2, l = s * 0.6;
    roundedRect(cr, cx - w / 2, cy - l / 2, w, l, w / 2);
    roundedRect(cr, cx - l / 2, cy - w / 2, l, w, w / 2);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double s) {
    // The body ends at cx + 0.04 s, so it stays clear of iconWaves traced around the same centre.
    double x = cx - s * 0.3;
    roundedPolygon(cr,
                   {{x, cy - s * 0.12},
                    {x + s * 0.14, cy - s * 0.12},
                    {x + s * 0.34, cy - s * 0.32},
                    {x + s * 0.34, cy + s * 0.32},
                    {x + s * 0.14, cy + s * 0.12},
                    {x, cy + s * 0.12}},
                   s * 0.04);
}

void iconWaves(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {s * 0.16, s * 0.3}) {
        // Keeps the second arc from being joined to anything traced before it.
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.06, cy, r, -M_PI * 0.3, M_PI * 0.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void iconCross(cairo_t* cr, double cx, double cy, double s) {
    iconClose(cr, cx, cy, s * 0.5);
}

void iconGrid(cairo_t* cr, double cx, double cy, double s) {
    double g = s * 0.26, gap = s * 0.06;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            roundedRect(cr, cx - g - gap / 2 + i * (g + gap), cy - g - gap / 2 + j * (g + gap), g,
                        g, g * 0.28);
        }
    }
}

void iconPodium(cairo_t* cr, double cx, double cy, double s) {
    // Bars grow upwards from a shared base. For s = 100 the middle one tops out 26 above cy, just
    // under the star's lower points.
    double w = s * 0.2, base = cy + s * 0.3, gap = s * 0.03;
    roundedRect(cr, cx - w * 1.5 - gap, base - s * 0.34, w, s * 0.34, s * 0.04);
    roundedRect(cr, cx - w / 2, base - s * 0.56, w, s * 0.56, s * 0.04);
    roundedRect(cr, cx + w / 2 + gap, base - s * 0.24, w, s * 0.24, s * 0.04);
    starPath(cr, cx, cy - s * 0.36, s * 0.11, s * 0.05, s * 0.01);
}

void iconHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.34);
    // The control points lie outside the outline: the lobe reaches only about 0.32 s sideways. The
    // second curve mirrors this one, so change both together.
    cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.02, cx - s * 0.36, cy - s * 0.4, cx, cy - s * 0.16);
    cairo_curve_to(cr, cx + s * 0.36, cy - s * 0.4, cx + s * 0.5, cy + s * 0.02, cx, cy + s * 0.34);
    cairo_close_path(cr);
}

void iconVideo(cairo_t* cr, double cx, double cy, double s) {
    // A screen with a play triangle cut out of it.
    cairo_save(cr);
    // The triangle lies inside the screen, so even-odd leaves it unpainted. The icon fills itself
    // because paintIcon uses the winding rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, cx - s * 0.4, cy - s * 0.28, s * 0.8, s * 0.56, s * 0.1);
    double r = s * 0.16;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx - r * 0.6, cy + r);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void iconStar(cairo_t* cr, double cx, double cy, double s) {
    // A star reaches further up than down, 0.46 s against about 0.37 s, so the shift centres its
    // height on cy.
    starPath(cr, cx, cy + s * 0.04, s * 0.46, s * 0.22, s * 0.05);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double radius) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, so even points are tips and odd ones the
        // notches between them.
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    roundedPolygon(cr, pts, radius);
}

} // namespace assetgen
