// Particle systems: the description's keys, gravity-mode motion, emission and drawing.
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/log/Log.h"
#include "engine/particles/EngineRandom.h"
#include "engine/particles/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace eng {
namespace {

// Turns a property-list description into a running emitter and its particles into textured
// triangles. initWithFile resolves the name and reads the description through a cache that
// preloadDescription can fill ahead of time, and initWithDictionary copies the values into the
// emitter's fields and resets it. From then on update emits, moves and retires particles, while
// draw builds a quad for each and hands them to the renderer in batches. Random variance is
// applied once, when a particle is added; update only integrates what was chosen then.
constexpr const char* kTag = "Particles";
constexpr float kPi = 3.14159265358979f;
// The ceiling for a budget set by hand; one from a description is held to the lower
// kMaxDescribedParticles first.
constexpr int kMaxParticles = 100000;

// The blend factors a description names with their GL numbers.
constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 770;

// A description asks for its particle budget up front and the room for it is reserved at once,
// so a mistyped or hostile budget would otherwise try to reserve memory for billions.
constexpr int kMaxDescribedParticles = 10000;

// From -1 up to but not including 1, so base + variance * rnd() spreads to both sides: 10 with a
// variance of 2 gives 8 to just under 12.
float rnd() {
    return EngineRandom::shared().nextMinus1To1();
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Each channel has its own key, the prefix plus "Red" and so on, and its own fallback, so a
// description may give only some of them. Nothing is clamped here; addParticle does that after
// adding the variance.
Color4F colorFrom(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
    auto num = [&](const char* part, float f) {
        const PlistValue* v = d.find(prefix + part);
        return v ? float(v->asNumber(f)) : f;
    };
    return Color4F(num("Red", fallback.r), num("Green", fallback.g), num("Blue", fallback.b),
                   num("Alpha", fallback.a));
}

// A description as read, with what tells whether its file has changed since.
struct CachedDescription {
    // Shared, so a caller can go on using a description after its entry has been replaced or
    // erased.
    std::shared_ptr<const PlistValue> root;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
};

// Descriptions are read once per file: a clear bursts dozens of particle systems from the same
// six files. A file that changes on disk is read again.
std::shared_ptr<const PlistValue> readDescription(const std::string& path) {
    static std::mutex mutex;
    static std::unordered_map<std::string, CachedDescription> cache;
    std::error_code ec;
    // Size and time are taken before the contents: if the file changes in between, the entry
    // carries the older stamp and the next call reads it again.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto modified = std::filesystem::last_write_time(path, ec);
    // Held through reading and parsing too, so a second thread asking for the same file waits and
    // then finds the entry instead of parsing it again.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(path);
        it != cache.end() && !ec && it->second.size == size && it->second.modified == modified)
        return it->second.root;
    auto root = parsePlist(FileUtils::getInstance()->getStringFromFile(path));
    if (!root || root->type != PlistValue::Type::Dict) {
        // Failures are not remembered: each later call tries the file again, which is why
        // initWithFile limits its own error messages.
        cache.erase(path);
        return nullptr;
    }
    auto shared = std::make_shared<const PlistValue>(std::move(*root));
    // With no size and time to compare later, the description is still returned but not kept.
    if (!ec)
        cache[path] = CachedDescription{shared, size, modified};
    return shared;
}

// The texture file a description names: beside it when it is a bare name, else through the
// search paths. Empty when it names none or the file is not there.
std::string texturePathFor(const PlistValue& d, const std::string& folder) {
    const PlistValue* name = d.find("textureFileName");
    if (!name || name->text.empty())
        return "";
    // A name with ".." or a leading slash is not joined to the folder and goes to the search paths
    // as written. The empty name was turned away above, so front() has a character to look at.
    if (name->text.find("..") == std::string::npos && name->text.front() != '/') {
        const std::string beside = folder + name->text;
        if (FileUtils::getInstance()->isFileExist(beside))
            return beside;
    }
    return FileUtils::getInstance()->fullPathForFilename(name->text);
}

std::string folderOf(const std::string& path) {
    // Keeps the trailing slash: "fx/a.plist" gives "fx/". With no slash at all, npos + 1 wraps
    // round to 0 and the folder is empty.
    return path.substr(0, path.find_last_of('/') + 1);
}

} // namespace

bool ParticleSystemQuad::preloadDescription(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    auto root = path.empty() ? nullptr : readDescription(path);
    if (!root)
        return false;
    const std::string texture = texturePathFor(*root, folderOf(path));
    // The result speaks for the description alone: a texture that is not found is skipped and the
    // answer is still true.
    if (!texture.empty())
        Director::getInstance()->preloadPictures({texture});
    return true;
}

RefPtr<ParticleSystemQuad> ParticleSystemQuad::create(const std::string& plistFile) {
    auto system = makeRef<ParticleSystemQuad>();
    if (!system->init() || !system->initWithFile(plistFile))
        return nullptr;
    return system;
}

RefPtr<ParticleSystemQuad> ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    auto system = makeRef<ParticleSystemQuad>();
    if (!system->init())
        return nullptr;
    // The system is active from the start, but its emission rate is still 0, so update emits
    // nothing until setEmissionRate is called.
    system->setTotalParticles(totalParticles);
    return system;
}

bool ParticleSystemQuad::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

void ParticleSystemQuad::setTotalParticles(int n) {
    // A description asking for millions is a mistake; keep memory to something drawable.
    totalParticles_ = std::clamp(n, 0, kMaxParticles);
    // Room for at most 4096 particles is taken at once; a larger budget lets the vector grow as
    // they are emitted.
    particles_.reserve(std::size_t(std::min(totalParticles_, 4096)));
    // Lowering the budget below the live count drops the particles at the back of the vector at
    // once.
    if (int(particles_.size()) > totalParticles_)
        particles_.resize(std::size_t(totalParticles_));
}

namespace {

// A burst is made at every cleared cell: a bad description is said once, not once a burst.
bool isFirstReport(const std::string& file) {
    static std::mutex guard;
    static std::unordered_set<std::string> reported;
    std::lock_guard<std::mutex> lock(guard);
    // insert reports true only for a name not yet in the set. Names are never taken out, so a file
    // is reported at most once while the program runs.
    return reported.insert(file).second;
}

} // namespace

// Both failures return before initWithDictionary, so the system keeps the values it had.
bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        if (isFirstReport(plistFile))
            logf(LogLevel::Error, kTag,
                 "cannot load the particle description %s: no resource "
                 "folder has it",
                 plistFile.c_str());
        return false;
    }
    auto root = readDescription(path);
    if (!root) {
        if (isFirstReport(path))
            logf(LogLevel::Error, kTag,
                 "cannot load the particle description %s: it is not a "
                 "property list of a particle system",
                 path.c_str());
        return false;
    }
    return initWithDictionary(*root, folderOf(path));
}

// A value left out of the description takes the fallback given here, not what the system held
// before. The node's position is different: it stays as it is when neither position key is
// present.
bool ParticleSystemQuad::initWithDictionary(const PlistValue& d, const std::string& folder) {
    auto num = [&](const char* key, float fallback) {
        const PlistValue* v = d.find(key);
        return v ? float(v->asNumber(fallback)) : fallback;
    };
    // Counts and codes are written as numbers of any size; converting one outside int's range
    // (or not a number at all) would be undefined, so it is held to a range first.
    auto whole = [&](const char* key, int fallback, int low, int high) {
        const float v = num(key, float(fallback));
        return std::isnan(v) ? fallback : int(std::clamp(v, float(low), float(high)));
    };
    // A power of two, which a float holds exactly. The largest int would round up to 2^31 as a
    // float, and converting that back would overflow.
    constexpr int kCodeLimit = 1 << 30;
    // Must come before the emission rate, whose fallback is worked out from totalParticles_.
    setTotalParticles(whole("maxParticles", 0, 0, kMaxDescribedParticles));
    duration_ = num("duration", DURATION_INFINITY);
    // Any negative duration becomes the one value that update compares against to mean endless.
    if (duration_ < 0)
        duration_ = DURATION_INFINITY;
    life_ = num("particleLifespan", 1);
    lifeVar_ = num("particleLifespanVariance", 0);
    // Without an explicit rate the system emits its whole budget once per lifespan.
    emissionRate_ = num("emissionRate", 0);
    // A budget of 100 with a lifespan of 2 seconds gives 50 particles a second. With no positive
    // lifespan the whole budget is the rate per second, and an empty budget gives 0, which emits
    // nothing.
    if (emissionRate_ <= 0)
        emissionRate_ = life_ > 0 ? float(totalParticles_) / life_ : float(totalParticles_);

    // The fallback is 0, pointing right, while a system set up by hand starts with 90, pointing
    // up.
    angle_ = num("angle", 0);
    angleVar_ = num("angleVariance", 0);
    speed_ = num("speed", 0);
    speedVar_ = num("speedVariance", 0);
    gravity_ = Vec2(num("gravityx", 0), num("gravityy", 0));
    radialAccel_ = num("radialAcceleration", 0);
    radialAccelVar_ = num("radialAccelVariance", 0);
    tangentialAccel_ = num("tangentialAcceleration", 0);
    tangentialAccelVar_ = num("tangentialAccelVariance", 0);
    if (whole("emitterType", 0, -kCodeLimit, kCodeLimit) != 0)
        logf(LogLevel::Warn, kTag, "only gravity emitters are drawn; radius mode read as gravity");

    startSize_ = num("startParticleSize", 10);
    startSizeVar_ = num("startParticleSizeVariance", 0);
    // Without this key the size stays constant, and the finish size variance is then not used.
    endSize_ = num("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar_ = num("finishParticleSizeVariance", 0);
    startColor_ = colorFrom(d, "startColor", Color4F(1, 1, 1, 1));
    startColorVar_ = colorFrom(d, "startColorVariance", Color4F(0, 0, 0, 0));
    endColor_ = colorFrom(d, "finishColor", Color4F(1, 1, 1, 0));
    endColorVar_ = colorFrom(d, "finishColorVariance", Color4F(0, 0, 0, 0));
    startSpin_ = num("rotationStart", 0);
    startSpinVar_ = num("rotationStartVariance", 0);
    endSpin_ = num("rotationEnd", 0);
    endSpinVar_ = num("rotationEndVariance", 0);

    // The usual format places the emitter by moving the node; a later setPosition wins.
    if (d.find("sourcePositionx") || d.find("sourcePositiony"))
        setPosition(num("sourcePositionx", 0), num("sourcePositiony", 0));
    posVar_ = Vec2(num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0));
    const int type = whole("positionType", 0, -kCodeLimit, kCodeLimit);
    positionType_ = type == 1   ? PositionType::RELATIVE
                    : type == 2 ? PositionType::GROUPED
                                : PositionType::FREE;

    const int src = whole("blendFuncSource", kGlSrcAlpha, -kCodeLimit, kCodeLimit);
    const int dst = whole("blendFuncDestination", 771, -kCodeLimit, kCodeLimit);
    // The destination factor decides first. The source factor matters only when the destination is
    // one; every other pair is drawn as Normal.
    if (dst == kGlOne)
        setBlendMode(src == kGlOne ? BlendMode::OneOne : BlendMode::Additive);
    else
        setBlendMode(BlendMode::Normal);

    // Cleared first, so a description that names no texture does not keep the one from an earlier
    // call.
    texture_ = nullptr;
    if (const PlistValue* name = d.find("textureFileName"); name && !name->text.empty()) {
        // A texture that cannot be used is logged once by the cache and drawn as its
        // placeholder, however many bursts ask for it.
        texture_ = Director::getInstance()->getTextureCache()->addImageOrPlaceholder(
            name->text, texturePathFor(d, folder));
    }
    // Comes last so that particles emitted under earlier values are cleared and emission starts
    // with the new ones.
    resetSystem();
    return true;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Taken once as a particle's startPos and again at each draw; the difference is how far the
// emitter has moved since. FREE measures it in the world and RELATIVE in the parent, while GROUPED
// needs no correction and gives a constant zero.
Vec2 ParticleSystemQuad::emitterPositionForType() const {
    switch (positionType_) {
    case PositionType::FREE:
        return convertToWorldSpace(Vec2::ZERO);
    case PositionType::RELATIVE:
        return getPosition();
    default:
        return Vec2::ZERO;
    }
}

void ParticleSystemQuad::addParticle() {
    Particle p{};
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * rnd());
    p.pos = sourcePosition_ + Vec2(posVar_.x * rnd(), posVar_.y * rnd());

    auto varied = [](const Color4F& c, const Color4F& v) {
        return Color4F(clamp01(c.r + v.r * rnd()), clamp01(c.g + v.g * rnd()),
                       clamp01(c.b + v.b * rnd()), clamp01(c.a + v.a * rnd()));
    };
    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    // A particle with no lifetime divides by 1 instead of 0. Its deltas do not matter, since
    // update removes it in the same call that emitted it.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    // Changes are per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl,
                           (end.b - start.b) / ttl, (end.a - start.a) / ttl);

    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * rnd());
    p.size = startSize;
    // An exact comparison is right here, because the marker is assigned and not computed.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.f, endSize_ + endSizeVar_ * rnd());
        p.deltaSize = (endSize - startSize) / ttl;
    }
    const float startSpin = startSpin_ + startSpinVar_ * rnd();
    const float endSpin = endSpin_ + endSpinVar_ * rnd();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    p.startPos = emitterPositionForType();
    // Degrees counter-clockwise from the right, turned into radians for cos and sin: 90 points up.
    const float a = (angle_ + angleVar_ * rnd()) * kPi / 180;
    const float speed = speed_ + speedVar_ * rnd();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Seconds between two particles, despite the name: an emission rate of 50 gives 0.02.
        const float rate = 1.0f / emissionRate_;
        // The counter stands still while the system is full, so waiting time does not pile up into
        // a burst once room appears.
        if (!isFull())
            emitCounter_ += dt;
        // The remainder carries over to the next frame. At 0.02 seconds a particle, an empty
        // counter and a dt of 0.05 emit two and leave 0.01.
        while (!isFull() && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so the frame that passes the duration still emits. The endless
        // marker must be left out, as -1 is below any elapsed time and would stop the system at
        // once.
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_)
            stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, so removal costs the same anywhere but order is not
            // kept. The index stays put, because the particle moved in has not been updated yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial;
        const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // A particle exactly at the origin has no outward direction; radial stays zero, and with
        // it both accelerations.
        if (len > 0)
            radial = p.pos / len;
        // The outward unit vector turned a quarter counter-clockwise. It must be taken before the
        // next line scales radial, or the radial acceleration would leak into it.
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        radial = radial * p.radialAccel;
        // Velocity is updated before position, so this frame's acceleration already counts in the
        // move below.
        p.dir += (radial + tangential + gravity_) * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Kept as the last step: the parent may hold the last reference, so nothing here may touch the
    // system after the removal.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty() || getDisplayedOpacity() == 0)
        return;
    const Vec2 here = emitterPositionForType();
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B tint = getDisplayedColor();
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    vertices.reserve(std::min<std::size_t>(particles_.size(), 16384) * 4);
    auto submit = [&] {
        // The check lets the final call after the loop do nothing when the last batch has just
        // gone out.
        if (!indices.empty())
            renderer.drawTriangles(texture_.get(), vertices.data(), vertices.size(), indices.data(),
                                   indices.size(), getBlendMode());
        vertices.clear();
        indices.clear();
    };
    for (const Particle& p : particles_) {
        // A particle keeps the place it was emitted from: undo how far the emitter has moved.
        const Vec2 centre =
            positionType_ == PositionType::GROUPED ? p.pos : p.pos - (here - p.startPos);
        const float h = p.size / 2;
        const float r = -p.rotation * kPi / 180; // clockwise degrees
        const float cr = std::cos(r), sr = std::sin(r);
        // Turns the corner about the particle's own centre, then places it in the node, then in
        // the world.
        auto corner = [&](float x, float y) {
            return nodeToWorld.apply(centre + Vec2(x * cr - y * sr, x * sr + y * cr));
        };
        // Colours move in steps and can overshoot 0 to 1 within a frame, so they are clamped again
        // before the cast, where a value outside the byte's range would be undefined.
        const Color4B c(std::uint8_t(clamp01(p.color.r) * tint.r),
                        std::uint8_t(clamp01(p.color.g) * tint.g),
                        std::uint8_t(clamp01(p.color.b) * tint.b),
                        std::uint8_t(clamp01(p.color.a) * opacity * 255));
        const Vec2 bl = corner(-h, -h), br = corner(h, -h), tl = corner(-h, h), tr = corner(h, h);
        const auto base = std::uint16_t(vertices.size());
        // The bottom corners take texture row 1 and the top ones row 0, since texture rows run
        // downwards while y runs up.
        vertices.push_back({bl.x, bl.y, c, 0, 1});
        vertices.push_back({br.x, br.y, c, 1, 1});
        vertices.push_back({tl.x, tl.y, c, 0, 0});
        vertices.push_back({tr.x, tr.y, c, 1, 0});
        // Two triangles sharing the edge from bottom right to top left.
        for (int i : {0, 1, 2, 2, 1, 3})
            indices.push_back(std::uint16_t(base + i));
        // Indices are 16 bits wide. 65532 vertices are 16383 quads with a highest index of 65531;
        // submitting here makes the next quad start from 0 again.
        if (vertices.size() >= 65532)
            submit();
    }
    submit();
}

} // namespace eng
