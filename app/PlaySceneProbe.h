// The running play scene of either board, as the automatic player and the soak checks see it.
#pragma once

#include "engine/math/Vec2.h"
#include "rules/Board.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"
#include "rules/Tray.h"

#include <optional>

class Game1010;
class GameHex;

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace autoplay {

// The scene the player is looking at: the incoming one while a fade runs.
eng::Scene* getShownScene();

class PlayScene {
public:
    // The play layer of the shown scene; none on the menu.
    static std::optional<PlayScene> find();
    // The play layer itself, when the node is one.
    static std::optional<PlayScene> of(eng::Node* layer);

    bool isSquare() const { return square != nullptr; }
    const game::BoardRules& getRules() const;
    const char* getGameName() const { return getRules().gameName; }
    game::Board readBoard() const;
    game::Tray readTray() const;
    int getScore() const;
    bool isUserOpEnabled() const;
    bool isGuideRunning() const;
    int getGuideStep() const;
    // Some board cell still carries clear distances.
    bool isClearRunning() const;
    // The game-over check a clear schedules has not run yet.
    bool hasPendingCheck() const;
    // A tutorial step has started: its targets shine and its hand moves.
    bool isGuideStepShowing() const;
    // Every tray piece stands in its slot, fully shown, with nothing moving it.
    bool isTraySettled() const;
    bool isDragging() const;

    eng::Vec2 getSlotCentre(int slot) const;
    eng::Vec2 getCellWorldCentre(hexPosition cell) const;
    // Where the dragged piece's anchor cell is now, in world coordinates.
    std::optional<eng::Vec2> getDraggedAnchorWorld() const;
    eng::Node* getLayer() const;
    eng::Node* getTrayLayer() const;

private:
    Game1010* square = nullptr;
    GameHex* hex = nullptr;
};

} // namespace autoplay
