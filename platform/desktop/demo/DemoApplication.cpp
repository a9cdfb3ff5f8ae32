// The engine demo the desktop program runs until the game provides its application: sprites,
// labels, particles, a menu button and a draggable cell, all made without the game's assets.
#include "engine/director/ApplicationProvider.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserDefault.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace eng;

// Builds one scene that exercises the engine, and defines the functions through which a host
// reaches an application. createApplication() hands over a DemoApplication, whose launch callback
// sets the design size, reads the stored tap count and then builds the scene from both. After
// that, touches and menu taps drive the scene through callbacks, and two of the buttons call
// static methods of the host class. The free functions at the end mostly do nothing or give a
// fixed answer, but a watched reward is counted in the same store as the taps.
constexpr const char* kTapsKey = "demo_taps";
constexpr const char* kRewardsKey = "demo_rewards";
constexpr const char* kHostClass = TILMORAN_HOST_CLASS;
constexpr const char* kDemoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A rounded square with a soft bevel, or a soft round dot, drawn in memory.
RefPtr<Texture2D> makeTexture(int size, bool dot) {
    // Without a renderer the result is null, so buildScene() tests each texture and leaves out
    // whatever needs it.
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer)
        return nullptr;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    // The centre lies between pixels when the size is even: 47.5 for 96, the same distance from
    // column 0 as from column 95.
    const float c = (size - 1) / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            float alpha, shade;
            if (dot) {
                // The distance is 1 at the middle of an edge and about 1.41 in a corner, where 1 -
                // d * d is about -1; the max keeps that from wrapping round in the byte below.
                const float d = std::hypot(x - c, y - c) / c;
                alpha = std::max(0.f, 1 - d * d);
                shade = 1;
            } else {
                // dx and dy measure how far the pixel lies outside an inner square of half-width c
                // - r. For size 96, r is 17.28: the middle of an edge gives 17.28 and so alpha
                // 0.5, while a corner gives about 24.4, which clamps to 0. The added 0.5 makes the
                // outline a ramp one pixel wide instead of a hard step.
                const float r = size * 0.18f;
                const float dx = std::max(0.f, std::abs(x - c) - (c - r));
                const float dy = std::max(0.f, std::abs(y - c) - (c - r));
                alpha = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
                shade = 1.0f - 0.25f * float(y) / float(size); // light from above
            }
            // Only white and greys are stored, so setColor() can tint one texture into every cell
            // colour. With size 96 the square's top row holds 255 and its last row 191. The colour
            // is not multiplied by alpha here.
            p[0] = p[1] = p[2] = std::uint8_t(255 * shade);
            p[3] = std::uint8_t(255 * alpha);
        }
    }
    return renderer->createTextureFromRGBA(size, size, px.data());
}

// Asks the host, as the game does through JniHelper; a missing method answers 0.
int callHost(const char* method, bool intResult = false) {
    JniMethodInfo info;
    // The signature is part of the lookup, so intResult has to agree with the return type of the
    // host's method. A void call answers 0 as well, so its result says nothing about whether the
    // method was found.
    if (!JniHelper::getStaticMethodInfo(info, kHostClass, method, intResult ? "()I" : "()V"))
        return 0;
    if (intResult)
        return JniHelper::callStaticIntMethod(info);
    JniHelper::callStaticVoidMethod(info);
    return 0;
}

// The row of cells in buildScene() counts to 6 and the draggable cell takes entry 3, so a shorter
// table needs both changed.
const Color3B kCellColours[] = {{242, 92, 84},  {247, 178, 59}, {253, 226, 74},
                                {98, 210, 111}, {74, 170, 242}, {151, 111, 245}};

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        // The layout measures from getWinSize() rather than from these two numbers, so this has to
        // come before buildScene().
        if (GLView* view = director->getOpenGLView())
            view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::FIXED_HEIGHT);
        FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
        // Read before the scene is built, because the counter label shows it at once; a new store
        // starts at 0.
        taps_ = UserDefault::getInstance()->getIntegerForKey(kTapsKey, 0);
        director->runWithScene(buildScene());
        callHost("JNI_showBanner");
        return true;
    }

    // Pairs with applicationWillEnterForeground(), which starts the animation stopped here.
    void applicationDidEnterBackground() override {
        Director::getInstance()->stopAnimation();
        log(LogLevel::Info, "Demo", "in the background");
    }

    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        log(LogLevel::Info, "Demo", "back in the foreground");
    }

private:
    RefPtr<Scene> buildScene() {
        const Size win = Director::getInstance()->getWinSize();
        auto scene = Scene::create();
        // A layer is centred on its position, so the one that covers the screen sits at its
        // centre.
        auto background = LayerColor::create(Color4B(28, 32, 46, 255));
        background->setPosition(win.width / 2, win.height / 2);
        scene->addChild(background);

        // The button code below repeats this 96 in its sizes and positions, so the two must change
        // together.
        auto cellTexture = makeTexture(96, false);
        auto dotTexture = makeTexture(32, true);

        // A label is used only if one came back, so the rest of the scene is still built without
        // it.
        if (auto title = Label::createWithTTF("Tilmoran engine demo", kDemoFont, 72)) {
            title->enableShadow(Color4B::BLACK, Size(3, -3), 0);
            title->enableOutline(Color4B(20, 20, 30, 255), 4);
            title->setPosition(win.width / 2, win.height - 160);
            scene->addChild(title);
        }
        if (auto help = Label::createWithTTF(
                "Drag the big cell, tap the button. Escape leaves; F11 toggles full screen.",
                kDemoFont, 40, Size(860, 0), TextHAlignment::CENTER)) {
            help->setTextColor(Color4B(200, 210, 230, 255));
            help->setPosition(win.width / 2, win.height - 320);
            scene->addChild(help);
        }

        // A row of cells in the six colours, each breathing at its own pace.
        for (int i = 0; i < 6 && cellTexture; ++i) {
            auto cell = Sprite::createWithTexture(cellTexture);
            cell->setColor(kCellColours[i]);
            // The offsets run from -350 to 350 in steps of 140, which centres the six. At their
            // largest, 96 * 1.15 or about 110 units, neighbours still have about 30 units between
            // them.
            cell->setPosition(win.width / 2 + (float(i) - 2.5f) * 140, win.height - 520);
            // One breath takes twice this time, from 1.2 seconds for the first cell to 2.2 for the
            // last.
            const float t = 0.6f + 0.1f * float(i);
            cell->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(t, 1.15f), ScaleTo::create(t, 1.0f))));
            // Cells 1, 3 and 5 also fade. Both actions use the same t, so a cell is faintest when
            // it is largest.
            if (i % 2 == 1)
                cell->runAction(RepeatForever::create(
                    Sequence::create(FadeTo::create(t, 90), FadeTo::create(t, 255))));
            scene->addChild(cell);
        }

        // A fountain of additive dots.
        if (dotTexture) {
            auto fountain = ParticleSystemQuad::createWithTotalParticles(180);
            fountain->setTexture(dotTexture);
            fountain->setBlendMode(BlendMode::Additive);
            // At 90 a second and a mean life of 2 seconds about 180 dots are alive at once, which
            // is the capacity given above; raising the rate or the life calls for more capacity.
            fountain->setEmissionRate(90);
            fountain->setLife(2.0f);
            fountain->setLifeVar(0.4f);
            fountain->setSpeed(520);
            fountain->setSpeedVar(90);
            fountain->setAngle(90);
            fountain->setAngleVar(18);
            // Pulls against the upward speed: a dot at 520 tops out after about 1.24 seconds, some
            // 320 units up, and is falling again before its 2 seconds end.
            fountain->setGravity(Vec2(0, -420));
            fountain->setStartSize(42);
            fountain->setStartSizeVar(10);
            fountain->setEndSize(8);
            fountain->setStartColor(Color4F(1.0f, 0.7f, 0.3f, 0.9f));
            fountain->setStartColorVar(Color4F(0.1f, 0.2f, 0.2f, 0));
            // The alpha ends at 0, so a dot fades away instead of vanishing while still bright.
            fountain->setEndColor(Color4F(0.9f, 0.2f, 0.5f, 0));
            fountain->setPosition(win.width / 2, 420);
            scene->addChild(fountain);
        }

        // The praise font, when the generated assets are there.
        if (FileUtils::getInstance()->isFileExist("font/baloo.fnt")) {
            if (auto praise = LabelBMFont::create("GREAT!", "font/baloo.fnt")) {
                praise->setBMFontSize(110);
                praise->setPosition(win.width / 2, win.height - 760);
                scene->addChild(praise);
            }
        }

        counter_ = Label::createWithTTF("Taps: " + std::to_string(taps_), kDemoFont, 48);
        if (counter_) {
            counter_->setPosition(win.width / 2, 620);
            scene->addChild(counter_, 5);
        }
        if (cellTexture) {
            // The pictures are scaled, so an item needs their scaled size as its own.
            auto picture = [&](const Color3B& colour) {
                auto s = Sprite::createWithTexture(cellTexture);
                s->setColor(colour);
                s->setScale(2.4f, 1.1f);
                // Half the scaled size, 115.2 by 52.8, which centres the sprite in a node of 230.4
                // by 105.6.
                s->setPosition(96 * 1.2f, 96 * 0.55f);
                auto n = Node::create();
                n->setContentSize(Size(96 * 2.4f, 96 * 1.1f));
                n->addChild(s);
                return n;
            };
            auto button = [&](const char* text, const Color3B& colour, float x,
                              std::function<void()> onTap) {
                // The darker picture for the pressed state: (160, 120, 220) becomes (96, 72, 132).
                // The multiplication comes first because 3 / 5 alone is 0 in whole numbers.
                const Color3B dark(colour.r * 3 / 5, colour.g * 3 / 5, colour.b * 3 / 5);
                // onTap is copied into the callback, since the parameter is gone by the time
                // anyone taps. The picture and button helpers capture by reference and so may only
                // be used while buildScene() runs.
                auto item = MenuItemSprite::create(picture(colour), picture(dark),
                                                   [onTap](Ref*) { onTap(); });
                if (auto label = Label::createWithTTF(text, kDemoFont, 40)) {
                    label->setPosition(96 * 1.2f, 96 * 0.55f);
                    item->addChild(label, 1);
                }
                // Menu items are placed relative to the screen's centre.
                item->setPosition(x - win.width / 2, 780 - win.height / 2);
                return item;
            };
            auto ad = button("Ad", Color3B(160, 120, 220), win.width / 2 - 330,
                             [] { callHost("JNI_showFullScreenAd"); });
            // The callback keeps a bare pointer to this application, which therefore has to
            // outlive the menu.
            auto tap =
                button("Tap me", Color3B(74, 170, 242), win.width / 2, [this] { onButton(); });
            auto video = button("Video", Color3B(240, 150, 60), win.width / 2 + 330, [] {
                // A host without this method answers 0, the same as not ready, and the tap then
                // does nothing.
                if (callHost("JNI_isRewardedVideoReady", true))
                    callHost("JNI_showRewardedVideo");
            });
            scene->addChild(Menu::create(ad.get(), tap.get(), video.get()), 4);

            // A big cell that follows the finger.
            auto drag = Sprite::createWithTexture(cellTexture);
            drag->setColor(kCellColours[3]);
            drag->setScale(1.6f);
            drag->setPosition(win.width / 2, win.height / 2 + 80);
            scene->addChild(drag, 3);
            auto listener = EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            // The callbacks hold a bare pointer, so they must not run once the sprite is gone; the
            // listener is registered on this same sprite.
            Sprite* target = drag.get();
            // Only a touch that starts on the cell is claimed, so a finger that slides onto it
            // later does not pick it up.
            listener->onTouchBegan = [target](Touch* touch, Event*) {
                return target->getBoundingBox().containsPoint(touch->getLocation());
            };
            // Adding the movement keeps the cell at the same offset from the finger; setting the
            // touch's location would make its centre jump there.
            listener->onTouchMoved = [target](Touch* touch, Event*) {
                target->setPosition(target->getPosition() + touch->getDelta());
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                listener, drag);
        }
        return scene;
    }

    void onButton() {
        ++taps_;
        // Kept in the store, so the count survives a restart with the same data folder.
        UserDefault::getInstance()->setIntegerForKey(kTapsKey, taps_);
        if (counter_) {
            counter_->setString("Taps: " + std::to_string(taps_));
            // Both scales are absolute, so quick taps do not add up and the label comes to rest at
            // 1.0.
            counter_->runAction(
                Sequence::create(ScaleTo::create(0.08f, 1.3f), ScaleTo::create(0.12f, 1.0f)));
        }
    }

    // Null when the label could not be made; onButton() still counts and stores the tap then.
    RefPtr<Label> counter_;
    int taps_ = 0;
};

} // namespace

std::unique_ptr<eng::Application> createApplication() {
    return std::make_unique<DemoApplication>();
}

// The demo's only randomness is the particles', from the engine's generator.
void seedRandomDraws(std::uint32_t) {}

// The demo has no use for the back action and reports it as not handled.
bool handleBackAction() {
    return false;
}

void onRewardedVideoClosed() {}

void onHostInformation(const char*) {}

void onRewardedVideoLoaded(const char*) {}

// The demo draws with the system's font and makes its pictures itself.
const char* getRequiredResourceFolder() {
    return nullptr;
}

// The demo keeps a phone banner's share of the screen's width.
float getBannerStripHeight() {
    // A screen 1080 units wide gives a strip of 270.
    return eng::Director::getInstance()->getWinSize().width * 0.25f;
}

void onRewardedVideoWatched() {
    auto* store = eng::UserDefault::getInstance();
    // A missing key reads as 0, so the first reward stores 1. The total goes to the log and is not
    // shown in the scene.
    const int rewards = store->getIntegerForKey(kRewardsKey, 0) + 1;
    store->setIntegerForKey(kRewardsKey, rewards);
    eng::logf(eng::LogLevel::Info, "Demo", "reward %d earned", rewards);
}
