// White pictograms for the round buttons, traced as cairo paths around a centre.
#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// An icon traces its path (filled with the non-zero rule) into a box of side `s` centred on
// (cx, cy); strokes are turned into fills by the icon itself.
using Icon = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Fills the icon in white over a soft dark copy, the way every button shows its pictogram.
void paintIcon(cairo_t* cr, const Icon& icon, double cx, double cy, double s,
               Colour colour = palette::kWhite);

void iconPause(cairo_t* cr, double cx, double cy, double s);
void iconPlay(cairo_t* cr, double cx, double cy, double s);
void iconClose(cairo_t* cr, double cx, double cy, double s);
void iconHome(cairo_t* cr, double cx, double cy, double s);
void iconRetry(cairo_t* cr, double cx, double cy, double s);
void iconRefresh(cairo_t* cr, double cx, double cy, double s);
void iconPlus(cairo_t* cr, double cx, double cy, double s);
void iconSpeaker(cairo_t* cr, double cx, double cy, double s);
void iconWaves(cairo_t* cr, double cx, double cy, double s);
void iconCross(cairo_t* cr, double cx, double cy, double s);
void iconGrid(cairo_t* cr, double cx, double cy, double s);
void iconPodium(cairo_t* cr, double cx, double cy, double s);
void iconHeart(cairo_t* cr, double cx, double cy, double s);
void iconVideo(cairo_t* cr, double cx, double cy, double s);
void iconStar(cairo_t* cr, double cx, double cy, double s);
// A five-pointed star path with rounded points.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double radius);

} // namespace assetgen
