// The asset generator: draws every picture, the praise font and every sound into the resource
// folders, then a contact sheet for review. Run by the build; see tools/assetgen/CMakeLists.txt.
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Generates the resource tree from a root folder and two font files. run() fills the drawer table,
// then draws and saves each listed picture, with a second version for those that contain words,
// and after that writes the size list and the sounds. The drawn surfaces stay in memory until the
// contact sheet and mock screens have been made from them. Output paths for pictures and sounds go
// through pathIn(), which creates missing folders. Failures travel as exceptions up to main().
std::string pathIn(const fs::path& root, std::string_view folder, std::string_view name) {
    fs::path p = root / folder / name;
    fs::create_directories(p.parent_path());
    return p.string();
}

void writePicture(cairo_surface_t* surface, const std::string& path) {
    // The extension in the picture's name picks the format; anything but a lower-case .jpg is
    // written as PNG.
    if (path.ends_with(".jpg")) {
        writeJpeg(surface, path, 90);
    } else {
        writePng(surface, path);
    }
}

void writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as they are on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the check flushes the stream, so a full disk is noticed as well as a failed
    // open or write.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

int run(const fs::path& root, const std::string& latinFont, const std::string& cjkFont) {
    Fonts fonts(latinFont, cjkFont);
    // The table must be complete before the picture loop, which looks up each drawer by name.
    DrawerTable drawers;
    addCellPictures(drawers);
    addButtonPictures(drawers);
    addPanelPictures(drawers);
    addBackgroundPictures(drawers);
    addGlowPictures(drawers);

    PictureSet en, cn;
    std::string praiseFont;
    for (const Picture& picture : kPictures) {
        const std::string name(picture.name);
        // Returns a new surface that the caller owns; it goes into `en` or `cn` and is released at
        // the end of run().
        auto draw = [&](Lang lang) {
            cairo_surface_t* s =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
            // The praise page bypasses the drawer table, since drawing it also yields the font
            // description. That text is saved here and kept for the mock screens.
            if (name == kPraisePage) {
                // The page is named relative to the .fnt, which sits beside it.
                praiseFont = drawBitmapFont(s, fonts, fs::path(name).filename().string());
                writeText(pathIn(root, kEnglishFolder, kPraiseFont), praiseFont);
            } else {
                auto it = drawers.find(name);
                if (it == drawers.end()) {
                    cairo_surface_destroy(s);
                    throw std::runtime_error("no drawer for " + name);
                }
                cairo_t* cr = cairo_create(s);
                it->second(DrawContext{cr, static_cast<double>(picture.width),
                                       static_cast<double>(picture.height), fonts, lang});
                // Releases only the drawing context; the surface keeps its own reference and stays
                // valid for the caller.
                cairo_destroy(cr);
            }
            return s;
        };
        en[name] = draw(Lang::En);
        writePicture(en[name], pathIn(root, kEnglishFolder, name));
        // Only pictures with words get a Chinese version, so `cn` holds a subset of the names in
        // `en`.
        if (picture.hasWords) {
            cn[name] = draw(Lang::Cn);
            writePicture(cn[name], pathIn(root, kChineseFolder, name));
        }
    }

    // The size each picture is made at, for the engine's stand-in when one cannot be loaded.
    std::string sizes = "# picture width height: the size each picture is made at\n";
    for (const Picture& picture : kPictures) {
        sizes += std::string(picture.name) + " " + std::to_string(picture.width) + " " +
                 std::to_string(picture.height) + "\n";
    }
    // This path does not go through pathIn(), so its folder must already exist.
    writeText((root / kPictureSizesFile).string(), sizes);

    // Sounds have no language versions and go to the English folder only.
    for (std::string_view sound : kSounds) {
        const std::string name(sound);
        writeMp3(synthesise(name), pathIn(root, kEnglishFolder, name));
    }

    writeContactSheet(en, cn, fonts, (root / "contact_sheet.png").string());
    writeMockScreens(en, cn, fonts, root.string(), praiseFont);
    // The sets hold plain pointers, so each surface is released by hand, and only after the sheets
    // above have used them.
    for (auto* set : {&en, &cn}) {
        for (auto& [name, surface] : *set) {
            cairo_surface_destroy(surface);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The count includes the program name, so exactly three arguments are needed. Wrong usage
    // returns 2 and a failed run 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RESOURCE_DIR LATIN_FONT CJK_FONT\n", argv[0]);
        return 2;
    }
    try {
        return run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
