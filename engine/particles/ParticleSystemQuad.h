// A gravity-mode particle system read from a .plist description, drawn as textured quads.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class PlistValue;

class ParticleSystemQuad : public Node, public BlendProtocol {
public:
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    // Where particles live once emitted: FREE in the world (they stay behind when the emitter
    // moves), RELATIVE to the emitter's parent, GROUPED with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // The name goes through the search paths; none when it cannot be read or parsed.
    static RefPtr<ParticleSystemQuad> create(const std::string& plistFile);
    // Reads a description ahead of its first use (it is read once per file either way) and has
    // its texture decoded ahead too. False when it cannot be read or parsed.
    static bool preloadDescription(const std::string& plistFile);
    // An empty system to be set up by hand.
    static RefPtr<ParticleSystemQuad> createWithTotalParticles(int totalParticles);

    bool init() override;
    bool initWithFile(const std::string& plistFile);
    // folder: where a texture named in the description is looked for first.
    bool initWithDictionary(const PlistValue& dictionary, const std::string& folder);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Stops emitting; the particles already out live their lives.
    void stopSystem();
    // Removes every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return int(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return int(particles_.size()); }
    // When on, the system removes itself once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }

    // The description's values, in design units, seconds and degrees.
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float v) { life_ = v; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setAngle(float v) { angle_ = v; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getAngleVar() const { return angleVar_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    void setStartSpin(float v) { startSpin_ = v; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    void setEndSpin(float v) { endSpin_ = v; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    // Emission point (node space) and its variance on each axis.
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }

public:
    ParticleSystemQuad() = default;

private:
    struct Particle {
        Vec2 pos;      // from the emitter's origin
        Vec2 startPos; // where the emitter was, in the space its position type names
        Vec2 dir;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };

    void addParticle();
    Vec2 emitterPositionForType() const;

    std::vector<Particle> particles_;
    RefPtr<Texture2D> texture_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = DURATION_INFINITY;
    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Vec2 sourcePosition_;
    Vec2 posVar_;
    PositionType positionType_ = PositionType::FREE;
};

} // namespace eng
