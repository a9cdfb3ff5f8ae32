// The six particle descriptions parse, burst in their colour type's colour, are gone well within
// the two seconds the game gives them, and name a texture that is there.
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetgen;
using namespace assettest;

TEST(Particles, PlistParserRejectsWhatIsNotAFlatPropertyList) {
    std::map<std::string, std::string> out;
    EXPECT_FALSE(parsePlist("<dict><key>a</key><real>1</real></dict>", out));
    EXPECT_FALSE(parsePlist("<plist><dict><key>a</key><key>b</key></dict></plist>", out));
    EXPECT_FALSE(parsePlist("<plist><dict><key>a</key><real>1</dict></plist>", out));
    EXPECT_TRUE(parsePlist("<plist><dict><key>a</key><real>1</real><key>b</key><true/></dict>"
                           "</plist>",
                           out));
    EXPECT_EQ(out["a"], "1");
    EXPECT_EQ(out["b"], "true");
}

TEST(Particles, EachColourTypeBurstsBrieflyInItsOwnColour) {
    const char* const required[] = {"maxParticles",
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
    for (int type = 1; type <= 6; ++type) {
        const std::string file(kParticleFiles[type - 1]);
        SCOPED_TRACE(file);
        EXPECT_EQ(file, "particle/" + std::to_string(type) + ".plist");
        std::map<std::string, std::string> v;
        ASSERT_TRUE(parsePlist(readFile(resourcePath(kEnglishFolder, file)), v));
        for (const char* key : required) {
            EXPECT_TRUE(v.count(key)) << key;
        }
        auto num = [&](const char* key) { return std::stod(v.at(key)); };
        EXPECT_EQ(v["emitterType"], "0");
        EXPECT_GT(num("maxParticles"), 0);

        const Rgb& c = kColourTypes[type - 1];
        EXPECT_NEAR(num("startColorRed") * 255, c.r, 0.6);
        EXPECT_NEAR(num("startColorGreen") * 255, c.g, 0.6);
        EXPECT_NEAR(num("startColorBlue") * 255, c.b, 0.6);
        EXPECT_EQ(num("startColorAlpha"), 1);
        EXPECT_EQ(num("finishColorAlpha"), 0);

        // The effect node is removed after 2 s: the last particle must die well before that,
        // and the emitter must stop by itself (-1 would emit forever).
        EXPECT_GT(num("duration"), 0);
        double lastDeath =
            num("duration") + num("particleLifespan") + num("particleLifespanVariance");
        EXPECT_LT(lastDeath, 1.5);

        std::string folder = file.substr(0, file.rfind('/') + 1);
        EXPECT_EQ(v["textureFileName"], kParticleTexture);
        Surface texture = loadRgba(resourcePath(kEnglishFolder, folder + v["textureFileName"]));
        EXPECT_TRUE(texture) << IMG_GetError();
    }
}
