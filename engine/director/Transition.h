// Scene transitions: while one runs it is the running scene and touches are not dispatched.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    // Hands the screen to the incoming scene at the start of the next frame.
    void finish();
    // Which of the two scenes is drawn under the transition's own children.
    bool showingInScene_ = false;

private:
    friend class Director;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool finished_ = false;
};

// The outgoing scene fades to a colour (black) in the first half, the incoming one fades in
// from it in the second.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* scene,
                                         const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

private:
    RefPtr<LayerColor> curtain_;
    Color3B color_;
};

} // namespace eng
