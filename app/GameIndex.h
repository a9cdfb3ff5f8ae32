// The main menu: the background and one button per mode.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class GameIndex : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<GameIndex> create();

    ~GameIndex() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onPlay1010(eng::Ref* sender);
    void onPlayHex(eng::Ref* sender);
};
