// The tutorial's texts in the real fonts and panel of both languages: every line stays inside
// the panel's plate with room to spare, and the text does not run into the title.
#include "engine/jni/JniHelper.h"
#include "engine/label/Label.h"
#include "game/views/GuideTextPanel.h"
#include "host/HostBridge.h"
#include "services/LanUtils.h"
#include "tests/assets/EngineStage.h"
#include "tools/assetgen/AssetList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace assettest {
namespace {

// Room kept between the plate's edge and any line of text, in design units (the plate's
// frame and rounded corners take some of it).
constexpr float kMargin = 24;

class GuidePanelTexts : public EngineStage {
protected:
    void TearDown() override {
        LanUtils::destroyInstance();
        eng::JniHelper::clearHostMethods();
        EngineStage::TearDown();
    }
    void startOn(const Device& device) {
        const bool chinese = device.searchPaths.front() == assetgen::kChineseFolder;
        eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_IsChineseSimplified", "()I",
                                           [chinese](const auto&) { return chinese ? 1 : 0; });
        useDevice(device);
        LanUtils::destroyInstance();
    }
};

TEST_F(GuidePanelTexts, EveryStepsTextFitsInsideThePlateInBothLanguages) {
    for (const Device& device : kDevices) {
        startOn(device);
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(std::string(device.name) + ", step " + std::to_string(step));
            auto panel = GuideTextPanel::create();
            guideInfo info;
            info.step = step;
            info.panelY = 0;
            panel->onShow(info);
            auto* title = panel->getChildByTag<eng::Label>(GuideTextPanel::kTitleTag);
            auto* text = panel->getChildByTag<eng::Label>(GuideTextPanel::kDescriptionTag);
            ASSERT_TRUE(title && text);
            const eng::Rect plate(0, 0, panel->getContentSize().width,
                                  panel->getContentSize().height);
            for (eng::Label* label : {title, text}) {
                const eng::Rect box = label->getBoundingBox();
                EXPECT_GE(box.getMinX(), plate.getMinX() + kMargin) << label->getString();
                EXPECT_LE(box.getMaxX(), plate.getMaxX() - kMargin) << label->getString();
                EXPECT_GE(box.getMinY(), plate.getMinY() + kMargin) << label->getString();
                EXPECT_LE(box.getMaxY(), plate.getMaxY() - kMargin) << label->getString();
            }
            EXPECT_LE(text->getBoundingBox().getMaxY(), title->getBoundingBox().getMinY())
                << "the text runs into the title";
        }
    }
}

} // namespace
} // namespace assettest
