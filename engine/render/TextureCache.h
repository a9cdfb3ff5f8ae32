// Textures loaded from files, kept by path so that every sprite of a picture shares one texture.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

class Renderer;

class TextureCache {
public:
    // Loads through the Director's renderer; without one (unit tests without a view) a
    // texture with the size from the file's header stands in. None when the file cannot be read.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    // A texture made elsewhere (decoded ahead of use) under its path; one already there wins.
    void addTexture(const std::string& path, RefPtr<Texture2D> texture);
    // Drops textures nothing else uses any more.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace eng
