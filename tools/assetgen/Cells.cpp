// Board cells of both boards (empty, shining, six colours) and the tray plate.
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/Pictures.h"

namespace assetgen {

Colour colourType(int type) {
    const Rgb& c = kColourTypes.at(type - 1);
    return rgb(c.r, c.g, c.b);
}

double Dice::next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
}

namespace {

// Square cells leave a 3-unit gutter on each side so the grid reads as separate tiles; hex cells
// leave 2 across the flat sides, which gives the same 4-6 unit gap between neighbours.
Shape squareCell() {
    return roundedRectShape(3, 3, 94, 94, 16);
}
Shape hexCell() {
    return hexagonShape(57.5, 66.5, 111, 128.4, 9);
}

const Colour kEmpty = palette::kSlot;
const Colour kShine = rgb(160, 182, 250);

void emptyCell(cairo_t* cr, const Shape& shape, Colour face) {
    // Empty cells are sunk into the board: the dark edge is at the top, the light one below.
    shape(cr, 0);
    setColour(cr, darker(face, 0.35));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);
    shape(cr, 4);
    setColour(cr, face);
    cairo_fill(cr);
    cairo_restore(cr);
}

void shineCell(cairo_t* cr, const Shape& shape) {
    shape(cr, 0);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
    shape(cr, 5);
    setColour(cr, kShine);
    cairo_fill(cr);
}

void trayPlate(const DrawContext& c) {
    Shape plate = roundedRectShape(10, 10, c.width - 20, c.height - 20, 44);
    plate(c.cr, 0);
    setColour(c.cr, lighter(palette::kSlot, 0.4));
    cairo_fill(c.cr);
    plate(c.cr, 4);
    setColour(c.cr, lighter(palette::kSlot, 0.08));
    cairo_fill(c.cr);
}

} // namespace

void addCellPictures(DrawerTable& table) {
    table["1010_bg.png"] = [](const DrawContext& c) { emptyCell(c.cr, squareCell(), kEmpty); };
    table["1010_bg2.png"] = [](const DrawContext& c) { shineCell(c.cr, squareCell()); };
    table["hex_bg.png"] = [](const DrawContext& c) { emptyCell(c.cr, hexCell(), kEmpty); };
    table["hex_bg2.png"] = [](const DrawContext& c) { shineCell(c.cr, hexCell()); };
    for (int type = 1; type <= 6; ++type) {
        table["1010_" + std::to_string(type) + ".png"] = [type](const DrawContext& c) {
            bevel(c.cr, squareCell(), colourType(type), 9);
        };
        table["hex_" + std::to_string(type) + ".png"] = [type](const DrawContext& c) {
            bevel(c.cr, hexCell(), colourType(type), 9);
        };
    }
    table["shape_bg.png"] = trayPlate;
}

} // namespace assetgen
