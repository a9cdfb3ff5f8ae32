// The root of a screen: its origin at (0, 0), covering the window.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;

public:
    Scene() = default;
};

} // namespace eng
