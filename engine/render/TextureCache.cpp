// The path-keyed texture cache.
#include "engine/render/TextureCache.h"

#include "engine/director/Director.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Renderer.h"

namespace eng {

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second.get();
    RefPtr<Texture2D> texture;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        texture = renderer->loadTexture(path);
    } else {
        ImageInfo info;
        if (readImageInfo(path, info))
            texture = makeRef<Texture2D>(info.width, info.height);
    }
    if (!texture)
        return nullptr;
    texture->setPath(path);
    Texture2D* raw = texture.get();
    textures_.emplace(path, std::move(texture));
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
    textures_.emplace(path, std::move(texture));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace eng
