// How a dialog or a play scene asks for another scene, through handlers the shell installs.
#include "dialogs/SceneSwitch.h"

#include <utility>

namespace {

SceneSwitch::RestartHandler& restartHandler() {
    static SceneSwitch::RestartHandler handler;
    return handler;
}

SceneSwitch::HomeHandler& homeHandler() {
    static SceneSwitch::HomeHandler handler;
    return handler;
}

} // namespace

void SceneSwitch::setHandlers(RestartHandler restart, HomeHandler home) {
    restartHandler() = std::move(restart);
    homeHandler() = std::move(home);
}

void SceneSwitch::restartGame(const std::string& gameName) {
    if (restartHandler())
        restartHandler()(gameName);
}

void SceneSwitch::goHome() {
    if (homeHandler())
        homeHandler()();
}
