// What a data folder must hold however the program ended: a store that parses, nothing set
// aside as damaged, and game records a resumed game can be built from.
#pragma once

#include "rules/Board.h"
#include "rules/Tray.h"
#include "tests/support/PlayLaunch.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A mode's saved game as the store holds it.
struct SavedGame {
    std::optional<game::Board> board; // none when the record is empty
    game::Tray tray;
    int score = 0;
    bool gameOver = false;
    int playTimes = 0;
};

// The problems found, each one line; empty when the folder is sound. `saved` gets each mode's
// game when given (square first, then hex).
std::vector<std::string> checkDataFolder(const std::string& dataDir,
                                         std::vector<SavedGame>* saved = nullptr);

// The problems of a running play scene that resumed `saved`: its board, score and tray must
// be the saved ones.
std::vector<std::string> compareResumed(const AppHarness& harness, const SavedGame& saved);

} // namespace testsupport
