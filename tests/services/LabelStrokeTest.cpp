// Outlined labels: shadow offset and outline grow with the font size, the offset up to 3.
#include "services/LabelStroke.h"
#include "services/FindUtils.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the size rule on a table of font sizes. The shadow offset is a twentieth of the font size
// capped at 3, the outline is that twentieth cut to a whole number, and the stroke is a tenth.
// Size 64 gives 3.2, so offset 3, outline 3 and stroke 6.4; size 30 gives offset 1.5 but outline
// 1, which shows the cut is downwards.
TEST(LabelStroke, SizesFollowTheFontSize) {
    const struct {
        float fontSize, shadowOffset;
        int outline;
        float stroke;
    } cases[] = {
        {40, 2, 2, 4},    {100, 3, 5, 10},  {64, 3, 3, 6.4f}, {50, 2.5f, 2, 5},
        {30, 1.5f, 1, 3}, {84, 3, 4, 8.4f}, {10, 0.5f, 0, 1},
    };
    for (const auto& c : cases) {
        const game::LabelStroke stroke = game::getLabelStroke(c.fontSize);
        EXPECT_FLOAT_EQ(stroke.shadowOffset, c.shadowOffset) << c.fontSize;
        EXPECT_EQ(stroke.outlineSize, c.outline) << c.fontSize;
        EXPECT_FLOAT_EQ(stroke.strokeSize, c.stroke) << c.fontSize;
    }
}

// A TTF from the Debian font packages the build installs.
constexpr const char* kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

class LabelStrokeTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // GTEST_SKIP returns from SetUp, so neither the window nor the test body follows, while
        // TearDown still runs.
        if (!std::filesystem::exists(kFont)) {
            GTEST_SKIP() << "fonts-comfortaa is not installed";
        }
        useWindow(1080, 1920);
    }
};

TEST_F(LabelStrokeTest, ConfiguredLabelsGetAShadowAndAWholeOutline) {
    // Labels made from a TTFConfig get the twentieth: 40 gives 2 and 100 gives 5.
    for (const auto& [size, outline] : {std::pair{40.0f, 2.0f}, std::pair{100.0f, 5.0f}}) {
        auto label = eng::Label::createWithTTF(eng::TTFConfig(kFont, size), "120");
        ASSERT_NE(label, nullptr);
        FindUtils::addStrokeForLabel(label);
        EXPECT_TRUE(label->isShadowEnabled());
        EXPECT_EQ(label->getOutlineSize(), outline) << size;
    }
}

TEST_F(LabelStrokeTest, SimpleLabelsGetAStrokeOfATenth) {
    auto best = eng::Label::createWithTTF("Best: 120", kFont, 40);
    ASSERT_NE(best, nullptr);
    FindUtils::addStrokeForLabel(best, eng::Color3B::RED);
    EXPECT_TRUE(best->isShadowEnabled());
    EXPECT_EQ(best->getOutlineSize(), 4.0f);

    auto title = eng::Label::createWithTTF("PAUSE", kFont, 92);
    FindUtils::addStrokeForSimpleLabel(title);
    // A tenth of 92 is 9.2, and the outline keeps the whole part.
    EXPECT_EQ(title->getOutlineSize(), 9.0f);
    // A null label must be accepted; returning without a crash is the whole check.
    FindUtils::addStrokeForLabel(nullptr);
}

} // namespace
