// A frame as a drawing backend received it, kept so that a frame showing nothing new is not
// drawn again: the SDL and the OpenGL ES backends share it.
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Runs of triangles of one texture and blend mode, positions already in pixels (y down from
// the top), indices counted from each run's first vertex.
struct RecordedFrame {
    struct Batch {
        Texture2D* texture = nullptr; // compare by serial: a new texture may reuse an address
        std::uint64_t serial = 0;
        BlendMode blend = BlendMode::Normal;
        std::size_t firstVertex = 0, firstIndex = 0;
    };

    Color4B clearColor;
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void clear();
    bool looksLike(const RecordedFrame& other) const;
    // Where a batch's vertices and indices end.
    std::size_t getVertexEnd(std::size_t batch) const;
    std::size_t getIndexEnd(std::size_t batch) const;
};

// Records each frame and says whether it must be drawn: only when it differs from the frame on
// screen, or when what the screen showed is gone (a window uncovered, a texture changed).
class FrameRecorder {
public:
    void begin(const Color4B& clearColor);
    // Adds triangles in design space, mapped to pixels by the view; a texture or blend mode
    // other than the last one's starts a new batch. Indices past the vertices refuse the call.
    void add(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
             const std::uint16_t* indices, std::size_t indexCount, BlendMode blend,
             const ViewTransform& view);

    // The frame being recorded, and the one drawn last.
    const RecordedFrame& getFrame() const { return frame_; }
    const RecordedFrame& getShown() const { return shown_; }

    // Whether the recorded frame must be drawn; a frame that need not be is counted skipped.
    // `force` draws it anyway (a capture).
    bool shouldDraw(bool force);
    // After drawing the recorded frame: it is the one on screen now.
    void markShown();
    void setRedrawNeeded() { redrawNeeded_ = true; }
    // The next frame will be drawn whatever it holds: nothing is on screen yet, or it is gone.
    bool isRedrawNeeded() const { return redrawNeeded_ || !hasShown_; }

    std::size_t getPresentedFrames() const { return presented_; }
    std::size_t getSkippedFrames() const { return skipped_; }

private:
    RecordedFrame frame_, shown_;
    bool hasShown_ = false;
    bool redrawNeeded_ = true;
    std::size_t presented_ = 0, skipped_ = 0;
};

} // namespace eng
