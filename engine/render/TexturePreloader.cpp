// One worker thread decodes the queue in order; results wait for the main thread.
#include "engine/render/TexturePreloader.h"

#include "engine/render/TextureCache.h"

#include <chrono>
#include <system_error>

namespace eng {

TexturePreloader::~TexturePreloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wanted_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void TexturePreloader::preload(const std::vector<std::string>& fullPaths, ImageDecoder decoder,
                               std::function<void()> threadCleanup) {
    if (!decoder)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        decoder_ = std::move(decoder);
        if (threadCleanup)
            threadCleanup_ = std::move(threadCleanup);
        for (const std::string& path : fullPaths) {
            if (!path.empty() && asked_.insert(path).second)
                queue_.push_back(path);
        }
        if (!worker_.joinable() && !inline_) {
            try {
                worker_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No threads here (a web build without them): pictures are decoded one a
                // frame on the main thread instead, still before the scenes need them.
                inline_ = true;
            }
        }
    }
    wanted_.notify_all();
}

void TexturePreloader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // Decoded pictures wait for the main thread a few at a time, which bounds the memory
        // they take before they become textures.
        wanted_.wait(
            lock, [this] { return stopping_ || (!queue_.empty() && ready_.size() < kMaxWaiting); });
        if (stopping_) {
            std::function<void()> cleanup = threadCleanup_;
            lock.unlock();
            if (cleanup)
                cleanup();
            return;
        }
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        ImageDecoder decoder = decoder_;
        const unsigned generation = generation_;
        decoding_ = true;
        lock.unlock();
        std::unique_ptr<DecodedImage> image = decoder(path);
        lock.lock();
        decoding_ = false;
        wanted_.notify_all(); // cancel() may wait for this picture
        if (generation != generation_ || !image)
            continue; // cancelled meanwhile, or unreadable: it loads (and says why) when used
        ready_.push_back({path, std::move(image)});
        if (onReady_) {
            std::function<void()> onReady = onReady_;
            lock.unlock();
            onReady();
            lock.lock();
        }
    }
}

void TexturePreloader::finishReady(Renderer& renderer, TextureCache& cache) {
    if (inline_) {
        std::string path;
        ImageDecoder decoder;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!queue_.empty() && ready_.empty()) {
                path = std::move(queue_.front());
                queue_.pop_front();
                decoder = decoder_;
            }
        }
        if (!path.empty() && !cache.getTextureForKey(path)) {
            if (auto image = decoder(path)) {
                std::lock_guard<std::mutex> lock(mutex_);
                ready_.push_back({path, std::move(image)});
            }
        }
    }
    // Making a texture is an upload to the device; a frame makes them for a few milliseconds
    // at most, so the frames while the menu shows stay short.
    const auto deadline = std::chrono::steady_clock::now() + kFrameBudget;
    while (true) {
        Result r;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ready_.empty())
                return;
            r = std::move(ready_.front());
            ready_.pop_front();
        }
        wanted_.notify_all(); // room for the worker's next picture
        // One used before it was ready was loaded then.
        if (!cache.getTextureForKey(r.path)) {
            if (RefPtr<Texture2D> texture = renderer.createTexture(*r.image, r.path))
                cache.addTexture(r.path, std::move(texture));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return;
    }
}

bool TexturePreloader::hasReady() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !ready_.empty();
}

bool TexturePreloader::isBusy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoding_ || !queue_.empty() || !ready_.empty();
}

void TexturePreloader::cancel() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++generation_;
    queue_.clear();
    ready_.clear();
    asked_.clear();
    wanted_.wait(lock, [this] { return !decoding_; });
}

void TexturePreloader::setOnReady(std::function<void()> onReady) {
    std::lock_guard<std::mutex> lock(mutex_);
    onReady_ = std::move(onReady);
}

} // namespace eng
