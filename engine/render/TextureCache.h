// Textures loaded from files, kept by path so that every sprite of a picture shares one texture.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

class Renderer;

class TextureCache {
public:
    // The largest side a picture may claim: the renderers draw no larger texture, and a header
    // claiming more would make the decoder ask for gigabytes.
    static constexpr int kMaxPictureSide = 8192;
    // The box a missing picture of no known size stands in as.
    static constexpr int kDefaultPlaceholderSide = 100;

    // Loads through the Director's renderer; without one (unit tests without a view) a
    // texture with the size from the file's header stands in. None when the file cannot be
    // used; the reason is logged once per path for the whole run and the file is not tried
    // again.
    Texture2D* addImage(const std::string& path);
    // What a sprite shows for the picture `name` (as the game asked for it) found at `path`
    // (empty: no resource folder has it): the picture, or else a magenta box of the picture's
    // expected size, so that a missing picture is seen rather than silently absent. The
    // failure is logged once per name.
    Texture2D* addImageOrPlaceholder(const std::string& name, const std::string& path);
    // The size a picture is made at, for its placeholder; the application tells it at launch.
    void setExpectedSize(const std::string& name, const Size& size);
    // Lines of "name width height" ('#' starts a comment); lines that are not are skipped.
    // Returns how many sizes were taken.
    int readExpectedSizes(const std::string& listing);
    // Why the file at `path` (or the picture `name`) could not be used; empty when it was.
    std::string getLoadFailure(const std::string& pathOrName) const;

    Texture2D* getTextureForKey(const std::string& path) const;

    // Reads the picture's size from its header before anything decodes it: empty when it may be
    // decoded, else why not (missing, not a regular file, not a PNG or JPEG, a size beyond
    // kMaxPictureSide). Opens without blocking, so a FIFO in a picture's place cannot hang the
    // caller. Safe on any thread (the decoders of the preloader use it too).
    static std::string checkPicture(const std::string& path, ImageInfo& info);
    // A texture made elsewhere (decoded ahead of use) under its path; one already there wins.
    void addTexture(const std::string& path, RefPtr<Texture2D> texture);
    // Drops textures nothing else uses any more.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    Texture2D* placeholderFor(const std::string& name, const std::string& path);
    void recordFailure(const std::string& key, const std::string& why);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, RefPtr<Texture2D>> placeholders_;
    std::unordered_map<std::string, std::string> failures_;
    std::unordered_map<std::string, Size> expectedSizes_;
    std::unordered_map<std::string, Size> headerSizes_; // of damaged files, by path
};

} // namespace eng
