// Reads the play scene through the queries both boards share.
#include "app/PlaySceneProbe.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "game/views/BoardCellView.h"
#include "game/views/BoardPiece.h"

namespace autoplay {

// During a fade the director's running scene is the transition itself, which holds no play layer,
// so a tag lookup has to go to the scene it brings in. With no scene running the cast yields null
// and null is returned.
eng::Scene* getShownScene() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) {
        return transition->getInScene();
    }
    return running;
}

std::optional<PlayScene> PlayScene::find() {
    eng::Scene* scene = getShownScene();
    return scene ? of(scene->getChildByTag(game::kGameLayerTag)) : std::nullopt;
}

// Sets exactly one of the two pointers, which every other query relies on when it falls back to
// hex unchecked. A null layer fails both casts and gives nullopt, which is how find() answers on
// the menu. The pointers own nothing, so a PlayScene must not be kept beyond the life of its
// layer.
std::optional<PlayScene> PlayScene::of(eng::Node* layer) {
    PlayScene scene;
    scene.square = dynamic_cast<Game1010*>(layer);
    scene.hex = scene.square ? nullptr : dynamic_cast<GameHex*>(layer);
    if (!scene.square && !scene.hex) {
        return std::nullopt;
    }
    return scene;
}

// Both scenes share one template, so every query is the same call on whichever is running.
#define TILMORAN_ON_SCENE(call) (square ? square->call : hex->call)

const game::BoardRules& PlayScene::getRules() const {
    return TILMORAN_ON_SCENE(getRules());
}
game::Board PlayScene::readBoard() const {
    return TILMORAN_ON_SCENE(readBoard());
}
game::Tray PlayScene::readTray() const {
    return TILMORAN_ON_SCENE(readTray());
}
int PlayScene::getScore() const {
    return TILMORAN_ON_SCENE(getScore());
}
bool PlayScene::isUserOpEnabled() const {
    return TILMORAN_ON_SCENE(isUserOpEnabled());
}
bool PlayScene::isGuideRunning() const {
    return TILMORAN_ON_SCENE(isGuideRunning());
}
int PlayScene::getGuideStep() const {
    return TILMORAN_ON_SCENE(getGuideStep());
}
bool PlayScene::isDragging() const {
    // Compared with null inside each branch, so the two piece pointers need no common type.
    return square ? square->getDraggedPiece() != nullptr : hex->getDraggedPiece() != nullptr;
}
bool PlayScene::hasPendingCheck() const {
    // The scheduled check is an action on the play layer, so finding its tag there means it is
    // still waiting.
    return TILMORAN_ON_SCENE(getActionByTag(game::kGameOverCheckActionTag)) != nullptr;
}
eng::Vec2 PlayScene::getSlotCentre(int slot) const {
    return TILMORAN_ON_SCENE(getShapePositionByIndex(slot));
}
eng::Node* PlayScene::getLayer() const {
    // The casts give both branches one type; the two scene classes do not convert to each other.
    return square ? static_cast<eng::Node*>(square) : static_cast<eng::Node*>(hex);
}

#undef TILMORAN_ON_SCENE

// Looks at the cells in the piece layer, which must already exist, and stops at the first one due
// to be crushed. Children that are not cells are passed over.
bool PlayScene::isClearRunning() const {
    eng::Node* layer = getLayer()->getChildByTag(game::kBoardPieceLayerTag);
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        auto* cell = dynamic_cast<BoardCellView*>(child.get());
        if (cell && cell->shouldCrush()) {
            return true;
        }
    }
    return false;
}

eng::Node* PlayScene::getTrayLayer() const {
    // The tray's tag belongs to the mode's layout, unlike the board layers, whose tags are
    // constants shared by both modes.
    const int tag = square ? square->getLayout().trayLayerTag : hex->getLayout().trayLayerTag;
    return getLayer()->getChildByTag(tag);
}

bool PlayScene::isGuideStepShowing() const {
    const game::SceneLayout& layout = square ? square->getLayout() : hex->getLayout();
    eng::Node* guide = getLayer()->getChildByTag(layout.guideLayerTag);
    eng::Node* hand = guide ? guide->getChildByTag(layout.handTag) : nullptr;
    // The hand's loop runs from the moment a step starts until the step is done.
    return hand && hand->getNumberOfRunningActions() != 0;
}

bool PlayScene::isTraySettled() const {
    eng::Node* tray = getTrayLayer();
    for (const eng::RefPtr<eng::Node>& child : tray->getChildren()) {
        auto* piece = dynamic_cast<BoardPiece*>(child.get());
        // A piece still fading in or running any action is unsettled; a tray without pieces counts
        // as settled.
        if (piece && (piece->getOpacity() != 255 || piece->getNumberOfRunningActions() != 0)) {
            return false;
        }
    }
    return true;
}

eng::Vec2 PlayScene::getCellWorldCentre(hexPosition cell) const {
    const game::BoardPoint centre = getRules().geometry->getCellCentre(cell.row, cell.col);
    eng::Node* layer = getLayer()->getChildByTag(game::kBoardCellLayerTag);
    // The geometry gives centres in the cell layer's own space, so that layer must do the
    // conversion.
    return layer->convertToWorldSpace(eng::Vec2(centre.x, centre.y));
}

std::optional<eng::Vec2> PlayScene::getDraggedAnchorWorld() const {
    BoardPiece* piece = square ? static_cast<BoardPiece*>(square->getDraggedPiece())
                               : static_cast<BoardPiece*>(hex->getDraggedPiece());
    if (!piece || piece->getCells().empty()) {
        return std::nullopt;
    }
    BoardCellView* anchor = piece->getCells().front();
    // The anchor point is in the cell's own space, as convertToWorldSpace expects; the cell's
    // position would be in its parent's.
    return anchor->convertToWorldSpace(anchor->getAnchorPointInPoints());
}

} // namespace autoplay
