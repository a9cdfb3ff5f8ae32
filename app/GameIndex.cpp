/*
 * Builds the main menu as a scene: one layer with an optional background and a two-button menu in
 * front of it. A press plays the click and hands over to SceneManager, which starts the chosen
 * game. The scene holds the layer under one tag and the layer holds the menu under another, and
 * the automatic player finds the buttons by following these tags.
 */
#include "app/GameIndex.h"

#include "app/SceneManager.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/FindUtils.h"
#include "services/MenuButton.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

namespace {
// This tag and the next must equal the ones in AutoPlayer.cpp, which looks up the menu through
// them.
constexpr int kMenuLayerTag = 1;
constexpr int kMenuTag = 20001;
constexpr int kMenuZ = 700;
constexpr float kHexButtonBelowSquare = 230;
} // namespace

eng::RefPtr<eng::Scene> GameIndex::scene() {
    auto scene = eng::Scene::create();
    auto layer = GameIndex::create();
    layer->setTag(kMenuLayerTag);
    scene->addChild(layer.get());
    return scene;
}

eng::RefPtr<GameIndex> GameIndex::create() {
    return eng::createAndInit<GameIndex>();
}

GameIndex::~GameIndex() = default;

bool GameIndex::init() {
    if (!eng::Layer::init())
        return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);

    const eng::Vec2 centre = Utils::getScreenCenter();
    const float height = Utils::getDisplayHeight();

    // A picture that cannot be read leaves the menu without its background, not without a game.
    if (auto background = FindUtils::getBgIndex()) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(centre);
        addChild(background.get(), 0);
    }

    auto square = FindUtils::getBtnGame1010();
    square->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Relative to the menu, which is placed at the screen centre: a display height of 1920 gives
    // -240 here and -470 for the hex button.
    square->setPosition(eng::Vec2(0, -height / 8));
    square->setCallback([this](eng::Ref* sender) { onPlay1010(sender); });

    auto hex = FindUtils::getBtnGameHex();
    hex->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    hex->setPosition(eng::Vec2(0, -height / 8 - kHexButtonBelowSquare));
    hex->setCallback([this](eng::Ref* sender) { onPlayHex(sender); });

    // The automatic player picks by index, 0 for square and 1 for hex, so the order here matters.
    auto menu = eng::Menu::create(square.get(), hex.get());
    menu->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    menu->setPosition(centre);
    addChild(menu.get(), kMenuZ, kMenuTag);

    setPosition(centre);
    return true;
}

void GameIndex::onEnter() {
    eng::Layer::onEnter();
}

void GameIndex::onExit() {
    eng::Layer::onExit();
}

void GameIndex::onPlay1010(eng::Ref*) {
    SoundUtils::playClick();
    SceneManager::startGame1010(true);
}

void GameIndex::onPlayHex(eng::Ref*) {
    SoundUtils::playClick();
    SceneManager::startGameHex(true);
}
