// The blend-mode setting shared by every node that draws pixels (sprites, labels, particles).
#pragma once

#include "engine/render/Types.h"

namespace eng {

class BlendProtocol {
public:
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }
    void setBlendFunc(const BlendFunc& func) { blendMode_ = func.toMode(); }
    BlendFunc getBlendFunc() const { return BlendFunc::fromMode(blendMode_); }

protected:
    ~BlendProtocol() = default;

private:
    BlendMode blendMode_ = BlendMode::Normal;
};

} // namespace eng
