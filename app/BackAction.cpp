#include "app/BackAction.h"

#include "app/SceneManager.h"
#include "dialogs/ModalDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"

bool BackAction::onBackKey() {
    auto* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    // Before the first scene is in there is nothing to go back to.
    if (!running)
        return false;
    // A key pressed while a scene comes in, or before a switch already asked for has taken
    // place, is swallowed: the player is already on the way somewhere.
    if (director->isInTransition() || director->isSceneSwitchPending())
        return true;
    eng::Node* layer = running->getChildByTag(game::kGameLayerTag);
    if (dynamic_cast<Game1010*>(layer) || dynamic_cast<GameHex*>(layer)) {
        // The toast is no dialog: the key goes to what is under it.
        if (ModalDialog* dialog = ModalDialog::findTopDialog(layer)) {
            dialog->onBackKey();
            return true;
        }
        SceneManager::showIndex();
        return true;
    }
    return false;
}
