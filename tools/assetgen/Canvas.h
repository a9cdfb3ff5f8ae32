// Drawing helpers shared by every picture: colours, rounded shapes, the bevelled tile look, files.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Colour {
    double r, g, b, a = 1.0;
};

Colour rgb(int r, int g, int b, double a = 1.0);
Colour mix(Colour from, Colour to, double t);
Colour lighter(Colour c, double t);
Colour darker(Colour c, double t);
Colour withAlpha(Colour c, double a);
void setColour(cairo_t* cr, Colour c);

// The dark ground every screen sits on and the accents the interface uses besides the six
// colour types.
namespace palette {
inline const Colour kNight = {0.075, 0.094, 0.196};
inline const Colour kDusk = {0.122, 0.149, 0.298};
inline const Colour kSlot = {0.176, 0.212, 0.400};
inline const Colour kInk = {0.086, 0.063, 0.200};
inline const Colour kWhite = {1, 1, 1};
} // namespace palette

// A path callback that traces a shape shrunk by `inset` on every side.
using Shape = std::function<void(cairo_t*, double inset)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A pointy-top hexagon of the given width (flat side to flat side) and height (point to point),
// with gently rounded corners.
void hexagon(cairo_t* cr, double cx, double cy, double w, double h, double radius);
void roundedPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points,
                    double radius);

Shape roundedRectShape(double x, double y, double w, double h, double radius);
Shape hexagonShape(double cx, double cy, double w, double h, double radius);
Shape circleShape(double cx, double cy, double radius);

// The house style: a rim that is light at the top and dark at the bottom around a flat face of
// exactly `face`, so the colour a player learns is the colour the face shows.
void bevel(cairo_t* cr, const Shape& shape, Colour face, double rim);
// A soft shadow under a shape, offset downwards.
void dropShadow(cairo_t* cr, const Shape& shape, double offset, double alpha);

// A round icon button: shadow, bevelled disc in `face`, leaving the icon to the caller.
void roundButton(cairo_t* cr, double size, Colour face);
// A pill-shaped button filling a w x h picture.
void pillButton(cairo_t* cr, double w, double h, Colour face);

void writePng(cairo_surface_t* surface, const std::string& path);
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);

} // namespace assetgen
