// Particle systems: what a description sets, motion under gravity, position types, lifetime,
// and a random generator of their own; the plist reader under them.
#include "tests/engine/support/RenderFixture.h"

#include "engine/particles/EngineRandom.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/particles/Plist.h"

#include <cstdint>
#include <fstream>
#include <limits>

namespace rendertest {
namespace {

using eng::ParticleSystemQuad;
using eng::Rect;
using eng::Vec2;

// Wrats key and value pairs in the smallest complete document whose root is a dictionary; the body
// goes in as it is, without escaping.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// Every number is written as a real, counts and codes included, so 30 becomes "30.000000".
// Infinity and NaN become the words "inf" and "nan", which the range test below relies on.
std::string key(const std::string& k, double v) {
    return "<key>" + k + "</key><real>" + std::to_string(v) + "</real>";
}

// Writes a description to disk and creates a system from it by name, so the tests go through the
// file lookup, the plist reader and the texture load together. The dot is plain white, so the
// colours drawn are those the description gives.
class ParticleTest : public RenderFixture {
protected:
    void SetUp() override {
        startRenderer(300, 200, 200);
        writeSolidPng((dir / "dot.png").string(), 8, 8, {255, 255, 255, 255});
    }
    eng::RefPtr<ParticleSystemQuad> load(const std::string& body) {
        // Each call overwrites the same p.plist. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before create reads it.
        std::ofstream(dir / "p.plist")
            << plist(body + "<key>textureFileName</key><string>dot.png</string>");
        return ParticleSystemQuad::create("p.plist");
    }
};

// Most values differ from one another, so a key read into the wrong property shows up as a wrong
// number.
TEST_F(ParticleTest, TheDescriptionSetsTheSystem) {
    auto p =
        load(key("maxParticles", 30) + key("duration", 2.5) + key("particleLifespan", 1.5) +
             key("particleLifespanVariance", 0.5) + key("angle", 45) + key("angleVariance", 10) +
             key("speed", 120) + key("gravityx", 3) + key("gravityy", -50) +
             key("radialAcceleration", 7) + key("tangentialAcceleration", -2) +
             key("startParticleSize", 16) + key("finishParticleSize", 4) +
             key("startColorRed", 0.25) + key("finishColorAlpha", 0.5) +
             key("sourcePositionVariancex", 12) + key("sourcePositionVariancey", 5));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 30);
    EXPECT_FLOAT_EQ(p->getDuration(), 2.5f);
    EXPECT_FLOAT_EQ(p->getLife(), 1.5f);
    EXPECT_FLOAT_EQ(p->getLifeVar(), 0.5f);
    // No emissionRate is given, so it is derived: 30 particles over a lifespan of 1.5 seconds is
    // 20 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 20); // the whole budget once per lifespan
    EXPECT_FLOAT_EQ(p->getAngle(), 45);
    EXPECT_FLOAT_EQ(p->getSpeed(), 120);
    EXPECT_EQ(p->getGravity(), Vec2(3, -50));
    EXPECT_FLOAT_EQ(p->getRadialAccel(), 7);
    EXPECT_FLOAT_EQ(p->getTangentialAccel(), -2);
    EXPECT_FLOAT_EQ(p->getStartSize(), 16);
    EXPECT_FLOAT_EQ(p->getEndSize(), 4);
    EXPECT_FLOAT_EQ(p->getStartColor().r, 0.25f);
    EXPECT_FLOAT_EQ(p->getEndColor().a, 0.5f);
    EXPECT_EQ(p->getPosVar(), Vec2(12, 5));
    EXPECT_NE(p->getTexture(), nullptr);

    struct Blend {
        int src, dst;
        eng::BlendMode mode;
    };
    // Two different pairs of codes, 770/771 and 1/771, lead to the same Normal mode, so the
    // mapping cannot be turned back into the codes.
    for (Blend b :
         {Blend{770, 771, eng::BlendMode::Normal}, Blend{770, 1, eng::BlendMode::Additive},
          Blend{1, 1, eng::BlendMode::OneOne}, Blend{1, 771, eng::BlendMode::Normal}}) {
        auto q = load(key("maxParticles", 1) + key("blendFuncSource", b.src) +
                      key("blendFuncDestination", b.dst));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->getBlendMode(), b.mode) << b.src << "/" << b.dst;
    }
    // The duration of a forever system, and an emission rate given outright.
    auto forever = load(key("maxParticles", 10) + key("duration", -1) + key("emissionRate", 4));
    EXPECT_EQ(forever->getDuration(), ParticleSystemQuad::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(forever->getEmissionRate(), 4);
}

// The emission rate is far above the budget, so all five particles are born in the first frame and
// fall together. Their ten-second life outlasts the test; if they died and were replaced, new ones
// would leave ink at the emitter and fail the second check.
TEST_F(ParticleTest, GravityPullsParticlesDownOverTheirLife) {
    auto p = load(key("maxParticles", 5) + key("emissionRate", 10000) +
                  key("particleLifespan", 10) + key("speed", 0) + key("gravityy", -120) +
                  key("startParticleSize", 4) + key("finishParticleSize", -1) +
                  key("startColorAlpha", 1) + key("finishColorAlpha", 1) + key("startColorRed", 1) +
                  key("startColorGreen", 1) + key("startColorBlue", 1) + key("finishColorRed", 1) +
                  key("finishColorGreen", 1) + key("finishColorBlue", 1));
    p->setPosition(150, 150);
    auto scene = eng::Scene::create();
    scene->addChild(p);
    renderFrames(scene, 61);
    // After a second, half of g·t²: 60 units down.
    EXPECT_GT(countInk(Rect(140, 84, 20, 12)), 0);
    EXPECT_EQ(countInk(Rect(140, 140, 20, 20)), 0);
}

// Both types run the same steps: emit at x 60, stop, move the emitter to x 220 and draw once more.
// The ink must then be in exactly one of the two places, depending on the type.
TEST_F(ParticleTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesFollow) {
    for (auto type :
         {ParticleSystemQuad::PositionType::FREE, ParticleSystemQuad::PositionType::GROUPED}) {
        auto p =
            load(key("maxParticles", 3) + key("emissionRate", 10000) + key("particleLifespan", 10) +
                 key("startParticleSize", 6) + key("finishParticleSize", -1) +
                 key("startColorAlpha", 1) + key("finishColorAlpha", 1) + key("startColorRed", 1) +
                 key("finishColorRed", 1));
        p->setPositionType(type);
        p->setPosition(60, 100);
        auto scene = eng::Scene::create();
        scene->addChild(p);
        renderFrames(scene, 2);
        // Emission stops before the move, so ink at the new place can only come from particles
        // that were carried along, not from newly born ones.
        p->stopSystem();
        p->setPosition(220, 100);
        renderFrames(scene, 1);
        const bool free = type == ParticleSystemQuad::PositionType::FREE;
        // Comparing with the flag checks both directions at once: free particles must be at the
        // old place and absent from the new one, grouped ones the reverse.
        EXPECT_EQ(countInk(Rect(50, 90, 20, 20)) > 0, free);
        EXPECT_EQ(countInk(Rect(210, 90, 20, 20)) > 0, !free);
    }
}

// A description is read once and kept, yet a file changed on disk is read again.
TEST_F(ParticleTest, ADescriptionChangedOnDiskIsReadAgain) {
    auto first = load(key("maxParticles", 30));
    ASSERT_NE(first, nullptr);
    // The file is untouched since the first load, so this creation must give the same values
    // whether they come from the kept description or from disk.
    EXPECT_EQ(ParticleSystemQuad::create("p.plist")->getTotalParticles(), 30);
    // The second description has an extra key, so the file changes in length as well as in
    // content.
    auto second = load(key("maxParticles", 7) + key("angle", 45));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTotalParticles(), 7);
    EXPECT_FLOAT_EQ(second->getAngle(), 45);
    // Once the file is damaged, the earlier good description must not be used in its place.
    std::ofstream(dir / "p.plist") << "not a description";
    EXPECT_EQ(ParticleSystemQuad::create("p.plist"), nullptr);
    EXPECT_FALSE(ParticleSystemQuad::preloadDescription("particle-none.plist"));
}

TEST_F(ParticleTest, AFinishedSystemRemovesItselfWhenAsked) {
    auto p = load(key("maxParticles", 20) + key("emissionRate", 100) + key("duration", 0.25) +
                  key("particleLifespan", 0.25));
    p->setAutoRemoveOnFinish(true);
    auto scene = eng::Scene::create();
    scene->addChild(p);
    renderFrames(scene, 10);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
    renderFrames(scene, 10); // past the duration: no more emission
    EXPECT_FALSE(p->isActive());
    renderFrames(scene, 30); // the last particles have lived their quarter second
    EXPECT_EQ(p->getParticleCount(), 0);
    // The test's own reference keeps the system alive after the scene lets go of it, so its parent
    // can still be asked for.
    EXPECT_EQ(p->getParent(), nullptr);
}

// Particles draw only from the engine's generator, which the hosts seed with the game's seed
// (the game's own stream lives in the rules, out of the engine's reach): the same engine seed
// draws the same picture, as the page's and the desktop's shots of one script rely on.
TEST_F(ParticleTest, TheEnginesSeedAloneDecidesWhereParticlesFly) {
    // The shared generator is seeded before the system exists, so every number the particles draw
    // comes after the seed. A changed order could let earlier draws shift the picture.
    const auto burst = [this](std::uint64_t seed) {
        eng::EngineRandom::shared().seed(seed);
        auto p = load(key("maxParticles", 200) + key("emissionRate", 1000) +
                      key("particleLifespan", 1) + key("particleLifespanVariance", 0.5) +
                      key("angleVariance", 180) + key("speed", 50) + key("speedVariance", 20));
        auto scene = eng::Scene::create();
        scene->addChild(p);
        renderFrames(scene, 30);
        // Guards the comparisons below: two empty pictures would be equal whatever the seed did.
        EXPECT_GT(p->getParticleCount(), 0);
        // The lambda returns a copy, so the next burst can draw over the fixture's pixels without
        // changing the first result.
        return pixels;
    };
    const std::vector<std::uint8_t> first = burst(1234);
    EXPECT_EQ(burst(1234), first);
    // A different seed must give a different picture, or the equality above would also hold for a
    // generator that ignored its seed.
    EXPECT_NE(burst(99), first);
}

// The good document covers spaces around a number, an exponent, escaped characters, comments
// between elements, a self-closed dictionary and a number held as a string. The broken ones must
// each be refused as a whole, with no partly read value.
TEST(Plist, ReadsNestedValuesEntitiesAndComments) {
    auto v = eng::parsePlist(R"(<?xml version="1.0"?>
<!-- made by hand -->
<plist version="1.0">
<dict>
  <key>name</key><string>a &amp; b &lt;c&gt;</string>
  <key>count</key><integer> 12 </integer>
  <key>ratio</key><real>-0.5e1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <!-- a list -->
  <key>list</key><array><integer>1</integer><dict><key>x</key><real>2</real></dict></array>
  <key>empty</key><dict/>
  <key>text number</key><string>7.5</string>
</dict>
</plist>)");
    ASSERT_TRUE(v);
    ASSERT_EQ(v->type, eng::PlistValue::Type::Dict);
    EXPECT_EQ(v->find("name")->text, "a & b <c>");
    EXPECT_EQ(v->find("count")->asNumber(), 12);
    // The exponent counts: -0.5e1 is -5.
    EXPECT_EQ(v->find("ratio")->asNumber(), -5);
    EXPECT_TRUE(v->find("on")->boolean);
    EXPECT_FALSE(v->find("off")->boolean);
    ASSERT_EQ(v->find("list")->array.size(), 2u);
    EXPECT_EQ(v->find("list")->array[1].find("x")->asNumber(), 2);
    EXPECT_TRUE(v->find("empty")->dict.empty());
    EXPECT_EQ(v->find("text number")->asNumber(), 7.5);
    // A missing key gives null, so callers must check before they read the value; the lookups
    // above rely on the keys being there.
    EXPECT_EQ(v->find("absent"), nullptr);

    // Two hundred arrays opened and none closed, so the text is both deeply nested and cut short.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<array>";
    const std::vector<std::string> broken = {
        "",
        "<plist><dict><key>a</key></dict></plist>",                  // a key without a value
        "<plist><dict><key>a</key><real>1</integer></dict></plist>", // mismatched close
        "<plist><dict><key>a</key><string>x",                        // cut short
        "<plist><dict><string>x</string></dict></plist>",            // a value without a key
        "<plist><dict><key>a</key><blob/></dict></plist>",           // unknown element
        "<plist><!-- never closed",
        deep,
    };
    for (const auto& text : broken)
        EXPECT_FALSE(eng::parsePlist(text)) << text.substr(0, 60);
}

TEST_F(ParticleTest, DescriptionsThatCannotBeReadMakeNoSystem) {
    EXPECT_EQ(ParticleSystemQuad::create("absent.plist"), nullptr);
    // This is well-formed and parses as a plist, but its root is an array, and only a dictionary
    // can describe a system.
    std::ofstream(dir / "list.plist") << "<plist><array/></plist>";
    EXPECT_EQ(ParticleSystemQuad::create("list.plist"), nullptr);
    std::ofstream(dir / "junk.plist") << "junk";
    EXPECT_EQ(ParticleSystemQuad::create("junk.plist"), nullptr);
}

// Counts and codes past what an int holds, or not numbers at all, used to be converted as they
// were (undefined), and a budget in the billions was reserved outright.
TEST_F(ParticleTest, OutlandishCountsAndCodesAreHeldToARange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double maxParticles;
        int budget;
    };
    for (Case c :
         {Case{1e12, 10000}, Case{inf, 10000}, Case{-1e12, 0}, Case{nan, 0}, Case{25.9, 25}}) {
        auto p = load(key("maxParticles", c.maxParticles) + key("positionType", c.maxParticles) +
                      key("emitterType", c.maxParticles) + key("blendFuncSource", c.maxParticles) +
                      key("blendFuncDestination", c.maxParticles) + key("emissionRate", 1e9));
        ASSERT_NE(p, nullptr) << c.maxParticles;
        EXPECT_EQ(p->getTotalParticles(), c.budget) << c.maxParticles;
        EXPECT_EQ(p->getPositionType(), ParticleSystemQuad::PositionType::FREE);
        EXPECT_EQ(p->getBlendMode(), eng::BlendMode::Normal);
        // At 1e9 a second, one step of a sixtieth asks for over 16 million particles. The count
        // must stop at the budget, and a budget of 0 must emit none.
        p->update(1.0f / 60);
        EXPECT_EQ(p->getParticleCount(), c.budget) << c.maxParticles;
    }
}

} // namespace
} // namespace rendertest
