// Pictures decoded on a worker thread before a scene needs them; the main thread only makes
// the textures (at the start of a frame), so no frame waits on a decoder.
#pragma once

#include "engine/render/Renderer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace eng {

class TextureCache;

class TexturePreloader {
public:
    TexturePreloader() = default;
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // Full paths of pictures to decode with the decoder; those already asked for are skipped.
    // Without a decoder nothing happens (they load when first used). The worker runs
    // threadCleanup, if any, as it ends.
    void preload(const std::vector<std::string>& fullPaths, ImageDecoder decoder,
                 std::function<void()> threadCleanup = {});
    // Makes textures of what has been decoded, for a frame's share of time, and puts them in
    // the cache (which keeps one it already has). Main thread only.
    void finishReady(Renderer& renderer, TextureCache& cache);
    // Something decoded waits for finishReady.
    bool hasReady() const;
    // Something is still to decode or to finish.
    bool isBusy() const;
    // Forgets everything asked for and decoded (the renderer is changing); waits for the
    // picture being decoded.
    void cancel();
    // Called from the worker whenever a picture is decoded (wakes a sleeping frame loop).
    void setOnReady(std::function<void()> onReady);

private:
    struct Result {
        std::string path;
        std::unique_ptr<DecodedImage> image;
    };
    void run();

    static constexpr std::chrono::milliseconds kFrameBudget{2};
    static constexpr std::size_t kMaxWaiting = 1;

    mutable std::mutex mutex_;
    std::condition_variable wanted_;
    std::deque<std::string> queue_;
    std::deque<Result> ready_;
    std::unordered_set<std::string> asked_;
    ImageDecoder decoder_;
    std::function<void()> threadCleanup_;
    std::function<void()> onReady_;
    std::thread worker_;
    bool decoding_ = false;
    bool inline_ = false; // no worker thread could be started
    bool stopping_ = false;
    unsigned generation_ = 0;
};

} // namespace eng
