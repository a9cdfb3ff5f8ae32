// The six particle descriptions load through the engine's particle system on either device,
// find their texture, burst in their colour type's colour and are gone well within the two
// seconds the game gives them.
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/particles/Plist.h"
#include "engine/render/Texture2D.h"
#include "tests/assets/EngineStage.h"
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace assetgen;
using namespace assettest;

namespace {

class Particles : public EngineStage {};

// Keys a burst's look depends on; the engine takes a default for a missing one, which would
// hide a typing slip in the description.
const char* const kRequiredKeys[] = {"maxParticles",
                                     "duration",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "speed",
                                     "speedVariance",
                                     "angle",
                                     "angleVariance",
                                     "gravityx",
                                     "gravityy",
                                     "radialAcceleration",
                                     "tangentialAcceleration",
                                     "startParticleSize",
                                     "finishParticleSize",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "startColorVarianceRed",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName",
                                     "emitterType"};

const Picture& pictureNamed(std::string_view name) {
    return *std::find_if(std::begin(kPictures), std::end(kPictures),
                         [&](const Picture& p) { return p.name == name; });
}

} // namespace

TEST_F(Particles, EveryDescriptionNamesEachValueOfItsLook) {
    for (std::string_view file : kParticleFiles) {
        SCOPED_TRACE(std::string(file));
        const std::optional<eng::PlistValue> root =
            eng::parsePlist(readFile(resourcePath(kEnglishFolder, file)));
        ASSERT_TRUE(root);
        ASSERT_EQ(root->type, eng::PlistValue::Type::Dict);
        for (const char* key : kRequiredKeys) {
            EXPECT_NE(root->find(key), nullptr) << key;
        }
        // Gravity mode: the only one the engine draws.
        ASSERT_NE(root->find("emitterType"), nullptr);
        EXPECT_EQ(root->find("emitterType")->asNumber(-1), 0);
        ASSERT_NE(root->find("textureFileName"), nullptr);
        EXPECT_EQ(root->find("textureFileName")->text, kParticleTexture);
    }
}

TEST_F(Particles, EachColourTypeBurstsInItsOwnColourAndIsGoneWithinTwoSeconds) {
    const std::string folder = "particle/";
    const std::string texturePicture = folder + std::string(kParticleTexture);
    const Picture& spark = pictureNamed(texturePicture);
    for (const Device& device : kDevices) {
        useDevice(device);
        for (int type = 1; type <= 6; ++type) {
            const std::string file(kParticleFiles[type - 1]);
            SCOPED_TRACE(std::string(device.name) + ": " + file);
            EXPECT_EQ(file, folder + std::to_string(type) + ".plist");
            EXPECT_EQ(folderFound(file), kEnglishFolder);

            eng::RefPtr<eng::ParticleSystemQuad> system = eng::ParticleSystemQuad::create(file);
            ASSERT_NE(system, nullptr);
            eng::Texture2D* texture = system->getTexture();
            ASSERT_NE(texture, nullptr) << "the texture was not found";
            EXPECT_EQ(texture->getPath(), resourcePath(kEnglishFolder, texturePicture));
            EXPECT_EQ(texture->getPixelsWide(), spark.width);
            EXPECT_EQ(texture->getPixelsHigh(), spark.height);
            EXPECT_GT(system->getTotalParticles(), 0);

            const Rgb& c = kColourTypes[type - 1];
            EXPECT_NEAR(system->getStartColor().r * 255, c.r, 0.6);
            EXPECT_NEAR(system->getStartColor().g * 255, c.g, 0.6);
            EXPECT_NEAR(system->getStartColor().b * 255, c.b, 0.6);
            EXPECT_EQ(system->getStartColor().a, 1);
            EXPECT_EQ(system->getEndColor().a, 0);

            // The effect node is removed after 2 s: the last particle must die well before that,
            // and the emitter must stop by itself (a duration of -1 would emit forever).
            EXPECT_GT(system->getDuration(), 0);
            EXPECT_LT(system->getDuration() + system->getLife() + system->getLifeVar(), 1.5);

            // On stage, frame by frame: a visible burst at once, then nothing left before 2 s.
            system->setAutoRemoveOnFinish(true);
            stage(system.get());
            system->setPosition(kFrameWidth / 2.0f, kFrameHeight / 2.0f);
            int frame = 0;
            for (; frame < 6; ++frame) {
                step();
            }
            EXPECT_GT(system->getParticleCount(), 0);
            EXPECT_GT(readFrame().countInk(), 200) << "the burst draws nothing";
            for (; frame < 120 && system->getParent() != nullptr; ++frame) {
                step();
            }
            EXPECT_EQ(system->getParent(), nullptr)
                << "still on stage after " << frame << " frames";
            EXPECT_FALSE(system->isActive());
            EXPECT_EQ(system->getParticleCount(), 0);
        }
    }
}
