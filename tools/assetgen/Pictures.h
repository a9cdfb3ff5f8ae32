// The drawers of every picture, looked up by file name; each module adds its own.
#pragma once

#include "tools/assetgen/Text.h"

#include <functional>
#include <map>
#include <string>

namespace assetgen {

struct DrawContext {
    cairo_t* cr;
    double width;
    double height;
    const Fonts& fonts;
    Lang lang;
};

using Drawer = std::function<void(const DrawContext&)>;
using DrawerTable = std::map<std::string, Drawer, std::less<>>;

void addCellPictures(DrawerTable& table);
void addButtonPictures(DrawerTable& table);
void addPanelPictures(DrawerTable& table);
void addBackgroundPictures(DrawerTable& table);
void addGlowPictures(DrawerTable& table);

// The face colour of colour type 1 to 6.
Colour colourType(int type);

// A deterministic random sequence, so two builds draw the same pictures.
class Dice {
public:
    explicit Dice(unsigned seed) : state(seed) {}
    double next(); // uniform in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned long long state;
};

} // namespace assetgen
