// A play scene launched the way the game launches it, in the headless harness, with helpers to
// seed the store, drag pieces by touch and read the board, tray and store back.
#pragma once

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Application.h"
#include "engine/math/Vec2.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "rules/HexPosition.h"
#include "tests/support/AppHarness.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gametest {

enum class BoardKind { Square, Hex };

// A board case reads as its board's name, in a test's name and in a failure.
inline void PrintTo(BoardKind board, std::ostream* os) {
    *os << (board == BoardKind::Square ? "Square" : "Hex");
}

// The host methods as the tests script them; every call is recorded by name.
struct ScriptedHost {
    bool rewardedVideoReady = true;
    std::vector<std::string> calls;
    // What the host does when asked to show a rewarded video (after recording the call).
    std::function<void()> onShowRewardedVideo;

    int count(const std::string& method) const;
};

struct LaunchOptions {
    BoardKind board = BoardKind::Square;
    int frameWidth = 1080;
    int frameHeight = 1920;
    std::string dataDir; // empty: a fresh folder
    unsigned seed = 1;
    bool resume = true;
    // Store values written before the game starts (the store of an earlier run).
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    // Replaces the headless renderer with SDL's software one, so frames can be saved as PNG.
    bool render = false;
    // The host's answer to the language question: a simplified-Chinese device also searches
    // the Chinese pictures first, as the game's launch does.
    bool chineseSimplified = false;
};

// The launch sequence of the game with the play scene in place of the menu: design resolution,
// search paths, seed, user data, sound, host, then the scene and its startGame.
class GameTestApp : public eng::Application {
public:
    GameTestApp(LaunchOptions options, ScriptedHost* host);
    bool applicationDidFinishLaunching() override;

private:
    LaunchOptions options;
    ScriptedHost* host;
};

class Journey {
public:
    explicit Journey(LaunchOptions options);
    ~Journey();

    // A mode already played once, so no tutorial: its play count is 1 and its game not over,
    // with the given records.
    static LaunchOptions resumed(BoardKind board, const std::string& boardRecord,
                                 const std::string& trayRecord, int score = 0);
    static std::string gameName(BoardKind board);

    testsupport::AppHarness& harness() { return *app; }
    eng::RecordingAudioBackend& audio() { return *recorder; }
    ScriptedHost& host() { return scripted; }
    BoardKind board() const { return options.board; }
    const std::string& dataDir() const { return app->dataDir(); }

    Game1010* square() const;
    GameHex* hex() const;

    // Shared queries over either scene.
    int score() const;
    bool isGuideRunning() const;
    int guideStep() const;
    bool isUserOpEnabled() const;
    bool hasGameOverCheckPending() const;
    eng::Node* playLayer() const;
    eng::Node* trayLayer() const;
    eng::Node* boardPieceLayer() const;
    eng::Node* boardCellLayer() const;
    eng::Node* effectsLayer() const;
    eng::Vec2 slotCentre(int slot) const;

    struct CellInfo {
        int row, col, colorType;
        bool operator==(const CellInfo&) const = default;
    };
    struct PieceInfo {
        int shapeType, colorType, slot;
        bool enabled;
        bool operator==(const PieceInfo&) const = default;
    };
    // Board cells in child order, tray pieces in slot order.
    std::vector<CellInfo> boardCells() const;
    std::vector<PieceInfo> trayPieces() const;
    bool isOccupied(int row, int col) const;

    // Store reads, committed or not.
    std::string storedString(const std::string& prefix) const;
    int storedInt(const std::string& prefix, int fallback = 0) const;
    bool storedBool(const std::string& prefix, bool fallback) const;

    // Time.
    void advance(double seconds) { app->advance(seconds); }
    void step(int frames = 1) { app->step(frames); }

    // Touch: picks the piece of a slot at its centre (plus an offset), waits for the lift to
    // settle, then moves the finger so that the piece's anchor cell centre lands `offset` away
    // from the centre of `cell`, and releases. Returns whether the piece left the tray.
    bool dragSlotTo(int slot, hexPosition cell, eng::Vec2 offset = eng::Vec2(0, 0));
    // The same in steps, for tests that look between them.
    void pickSlot(int slot, eng::Vec2 touchOffset = eng::Vec2(0, 0));
    void moveAnchorTo(hexPosition cell, eng::Vec2 offset = eng::Vec2(0, 0));
    void moveAnchorToWorld(eng::Vec2 world);
    void release();
    // The dragged piece's anchor cell, in world coordinates.
    std::optional<eng::Vec2> draggedAnchorWorld() const;
    eng::Vec2 cellWorldCentre(hexPosition cell) const;

private:
    LaunchOptions options;
    ScriptedHost scripted;
    eng::RecordingAudioBackend* recorder = nullptr;
    std::unique_ptr<testsupport::AppHarness> app;
    eng::Vec2 touchStart;
    eng::Vec2 touchNow;
    bool touching = false;
};

// Board records for the tests: "r,c,colour" triples.
std::string boardRecord(const std::vector<hexPosition>& cells, int colorType = 1);
// Every square cell of the given rows, less the exceptions.
std::vector<hexPosition> squareRows(std::initializer_list<int> rows,
                                    std::vector<hexPosition> except = {});
std::vector<hexPosition> squareCols(std::initializer_list<int> cols,
                                    std::vector<hexPosition> except = {});

} // namespace gametest
