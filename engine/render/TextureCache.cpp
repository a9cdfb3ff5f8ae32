// The path-keyed texture cache, with one logged line and one placeholder per picture that fails.
#include "engine/render/TextureCache.h"

#include "engine/director/Director.h"
#include "engine/log/Log.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

// Keeps loaded pictures under their paths and remembers failed paths with the reason, so they are
// not tried again. addImage checks a file's header before the renderer decodes it and returns null
// on failure; addImageOrPlaceholder turns that null into a box of the best known size. The maps
// own the textures, and the raw pointers handed out hold no reference of their own.
constexpr const char* kTag = "TextureCache";

// Returns an empty string for a picture that may be decoded, otherwise the reason. When only the
// size is refused, info still holds what the header claims.
std::string checkPictureFile(const std::string& path, ImageInfo& info) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before fstat
    // can turn it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    ::close(fd);
    if (!readImageInfo(path, info))
        return "not a PNG or JPEG picture (damaged, cut short or of another format)";
    if (info.width > TextureCache::kMaxPictureSide || info.height > TextureCache::kMaxPictureSide)
        return "its header claims " + std::to_string(info.width) + " x " +
               std::to_string(info.height) + " pixels, beyond the " +
               std::to_string(TextureCache::kMaxPictureSide) + " x " +
               std::to_string(TextureCache::kMaxPictureSide) + " the engine draws";
    return "";
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string TextureCache::checkPicture(const std::string& path, ImageInfo& info) {
    return checkPictureFile(path, info);
}

void TextureCache::recordFailure(const std::string& key, const std::string& why) {
    // emplace tells whether the key was new, so only the first failure is logged and its reason
    // kept.
    if (failures_.emplace(key, why).second)
        logf(LogLevel::Error, kTag, "cannot load the picture %s: %s; a magenta box stands in",
             key.c_str(), why.c_str());
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second.get();
    if (failures_.count(path))
        return nullptr;
    ImageInfo info;
    std::string why = checkPicture(path, info);
    RefPtr<Texture2D> texture;
    if (why.empty()) {
        if (Renderer* renderer = Director::getInstance()->getRenderer()) {
            texture = renderer->loadTexture(path);
            if (!texture) {
                why = renderer->getLastLoadError();
                if (why.empty())
                    why = "the picture cannot be decoded";
            }
        } else {
            // With no renderer there is nothing to decode with, but a texture of the header's size
            // still answers size queries.
            texture = makeRef<Texture2D>(info.width, info.height);
        }
    }
    if (!texture) {
        // A damaged file whose header still tells a drawable size gives its placeholder that size.
        if (info.width > 0 && info.width <= kMaxPictureSide && info.height <= kMaxPictureSide)
            headerSizes_[path] = Size(float(info.width), float(info.height));
        recordFailure(path, why);
        return nullptr;
    }
    texture->setPath(path);
    // Taken before the move below empties texture; the map's reference then keeps the object
    // alive.
    Texture2D* raw = texture.get();
    textures_.emplace(path, std::move(texture));
    return raw;
}

Texture2D* TextureCache::addImageOrPlaceholder(const std::string& name, const std::string& path) {
    if (path.empty()) {
        // There is no path to file the failure under, so the name is the key; getLoadFailure
        // therefore accepts either.
        recordFailure(name, "no resource folder has it");
        return placeholderFor(name, path);
    }
    if (Texture2D* texture = addImage(path))
        return texture;
    return placeholderFor(name, path);
}

void TextureCache::setExpectedSize(const std::string& name, const Size& size) {
    expectedSizes_[name] = size;
}

// Reads one "name width height" per line, so "hero.png 64 32" records 64 x 32. Lines with missing
// words or a side outside 1 to kMaxPictureSide are skipped and not counted; a repeated name
// replaces the earlier size and counts again.
int TextureCache::readExpectedSizes(const std::string& listing) {
    std::istringstream lines(listing);
    int taken = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name;
        int w = 0, h = 0;
        if (words >> name >> w >> h && w >= 1 && h >= 1 && w <= kMaxPictureSide &&
            h <= kMaxPictureSide) {
            setExpectedSize(name, Size(float(w), float(h)));
            ++taken;
        }
    }
    return taken;
}

std::string TextureCache::getLoadFailure(const std::string& pathOrName) const {
    auto it = failures_.find(pathOrName);
    return it == failures_.end() ? std::string() : it->second;
}

// Boxes are kept by name, so one already made keeps its size even if another expected size is set
// later.
Texture2D* TextureCache::placeholderFor(const std::string& name, const std::string& path) {
    if (auto it = placeholders_.find(name); it != placeholders_.end())
        return it->second.get();
    auto lookUp = [](const std::unordered_map<std::string, Size>& sizes,
                     const std::string& key) -> const Size* {
        auto it = sizes.find(key);
        return it == sizes.end() ? nullptr : &it->second;
    };
    // The full name goes first, then its last part, then the size from the file's header:
    // "ui/hero.png" falls back to an entry for "hero.png".
    const Size* size = lookUp(expectedSizes_, name);
    if (!size)
        size = lookUp(expectedSizes_, baseName(name));
    if (!size && !path.empty())
        size = lookUp(headerSizes_, path);
    int w = kDefaultPlaceholderSide, h = kDefaultPlaceholderSide;
    // setExpectedSize stores sizes unchecked, so the range is tested here before it decides how
    // much memory to allocate.
    if (size && size->width >= 1 && size->height >= 1 && size->width <= kMaxPictureSide &&
        size->height <= kMaxPictureSide) {
        w = int(size->width);
        h = int(size->height);
    }
    RefPtr<Texture2D> texture;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        // Magenta with a dark frame, so that neighbouring boxes stay told apart.
        std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
        // The frame is a twenty-fifth of the shorter side and at least one pixel: 100 x 50 gives
        // 2, 20 x 20 gives 1.
        const int frame = std::max(1, std::min(w, h) / 25);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
                std::uint8_t* p = &pixels[(std::size_t(y) * w + x) * 4];
                p[0] = edge ? 90 : 255;
                p[1] = 0;
                p[2] = edge ? 90 : 255;
                p[3] = 255;
            }
        }
        texture = renderer->createTextureFromRGBA(w, h, pixels.data());
    }
    // Reached without a renderer or when it could not make the picture; the caller still gets a
    // texture of the right size.
    if (!texture)
        texture = makeRef<Texture2D>(w, h);
    texture->setPlaceholder(true);
    Texture2D* raw = texture.get();
    placeholders_.emplace(name, std::move(texture));
    return raw;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& path, RefPtr<Texture2D> texture) {
    if (path.empty() || !texture)
        return;
    texture->setPath(path);
    // emplace leaves an existing entry alone, so a texture already cached under this path stays.
    textures_.emplace(path, std::move(texture));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map holds the last reference. Raw pointers from addImage do not
        // count, so a user must hold a reference to keep its texture through this.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    // Failures and known sizes are kept, so a path that failed before is still not retried
    // afterwards.
    textures_.clear();
    placeholders_.clear();
}

} // namespace eng
