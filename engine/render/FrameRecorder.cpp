// Recording frames in pixels and telling a frame that shows something new from one that does not.
#include "engine/render/FrameRecorder.h"

#include <cstring>
#include <utility>

namespace eng {

// Gathers a frame's triangles into batches and compares the result with the frame last shown, so
// that an identical one can be skipped. A frame goes through begin, add for each draw and
// shouldDraw, with markShown called only after it was drawn.
void RecordedFrame::clear() {
    batches.clear();
    vertices.clear();
    indices.clear();
}

bool RecordedFrame::looksLike(const RecordedFrame& other) const {
    // The counts must match first, because the comparisons below read both frames using this one's
    // sizes.
    if (clearColor != other.clearColor || batches.size() != other.batches.size() ||
        vertices.size() != other.vertices.size() || indices.size() != other.indices.size())
        return false;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch &a = batches[i], &b = other.batches[i];
        if (a.serial != b.serial || a.blend != b.blend || a.firstVertex != b.firstVertex ||
            a.firstIndex != b.firstIndex)
            return false;
    }
    return std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) ==
               0 &&
           std::memcmp(indices.data(), other.indices.data(), indices.size() * sizeof(int)) == 0;
}

// A batch stores only its start, so its end is the next start or the end of the list: with starts
// 0 and 4 and 10 vertices, batch 0 ends at 4 and batch 1 at 10.
std::size_t RecordedFrame::getVertexEnd(std::size_t batch) const {
    return batch + 1 < batches.size() ? batches[batch + 1].firstVertex : vertices.size();
}

std::size_t RecordedFrame::getIndexEnd(std::size_t batch) const {
    return batch + 1 < batches.size() ? batches[batch + 1].firstIndex : indices.size();
}

void FrameRecorder::begin(const Color4B& clearColor) {
    frame_.clear();
    frame_.clearColor = clearColor;
}

void FrameRecorder::add(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                        const std::uint16_t* indices, std::size_t indexCount, BlendMode blend,
                        const ViewTransform& view) {
    if (vertexCount == 0 || indexCount < 3)
        return;
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount)
            return; // a caller's mistake must not read past its vertices
    }
    if (frame_.batches.empty() || texture != frame_.batches.back().texture ||
        blend != frame_.batches.back().blend) {
        RecordedFrame::Batch b;
        b.texture = texture;
        b.serial = texture ? texture->getSerial() : 0;
        b.blend = blend;
        b.firstVertex = frame_.vertices.size();
        b.firstIndex = frame_.indices.size();
        frame_.batches.push_back(b);
    }
    const RecordedFrame::Batch& batch = frame_.batches.back();
    // Indices count from the batch's start: if it began at vertex 8 and 12 are stored, base is 4
    // and index 2 becomes 6.
    const int base = int(frame_.vertices.size() - batch.firstVertex);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.x = v.x * view.scaleX;
        // Design y grows upward and pixel y downward: with height 320 and scale 2, y 20 lands at
        // 600.
        v.y = (view.designHeight - v.y) * view.scaleY;
        frame_.vertices.push_back(v);
    }
    // Leftover indices that make no whole triangle are dropped, so 7 become 6.
    for (std::size_t i = 0; i < indexCount - indexCount % 3; ++i)
        frame_.indices.push_back(base + indices[i]);
}

bool FrameRecorder::shouldDraw(bool force) {
    if (!force && !redrawNeeded_ && hasShown_ && frame_.looksLike(shown_)) {
        ++skipped_;
        return false;
    }
    return true;
}

void FrameRecorder::markShown() {
    ++presented_;
    redrawNeeded_ = false;
    hasShown_ = true;
    // Swapping avoids a copy; the old frame's contents stay in frame_ until begin clears them.
    std::swap(frame_, shown_);
}

} // namespace eng
