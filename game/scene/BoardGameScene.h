// The play screen both boards share: layout, touch drag and drop, the rules' glue, saving,
// clear effects, the tutorial and the reward flows, parameterised by the board's tables.
#pragma once

#include "dialogs/DialogHost.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/touch/EventListenerTouch.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/views/BoardViews.h"
#include "game/views/GuideTextPanel.h"
#include "rules/Board.h"
#include "rules/BoardLayout.h"
#include "rules/BoardLine.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"
#include "rules/Tray.h"
#include "rules/TrayDraw.h"
#include "rules/TutorialData.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {
class Event;
class Label;
class Scene;
class Touch;
} // namespace eng

namespace game {

// One implementation serves both boards: Game1010 and GameHex derive from it with their own
// rules table (Placement, clears, scoring, refill, layout constants) and screen table (tags,
// z-orders, tray backdrop). Nothing here asks which board it is on.
//
// State is kept in three visibly separate groups, although the board itself lives in the scene
// graph (a cell is occupied exactly when the board piece layer has a child with its tag):
// - rules state: what a resumed game gets back (score, refresh count) and the flags the rules
//   consult (placed since start, tutorial running and its step);
// - input state: the gesture in progress (dragged piece, drag anchor, matched cells, whether a
//   touch may pick a piece);
// - view state: the nodes the scene built and looks up again.
//
// The members are defined in one source file per topic (BoardGameScene, -Touch, -Rules,
// -Saving, -Effects, -Guide, -Flows) and each file instantiates its own members for both boards,
// member by member: naming the whole class in more than one file would instantiate it twice.
template <class Views> class BoardGameScene : public eng::Layer, public DialogHost {
public:
    using Bg = typename Views::Bg;
    using Cell = typename Views::Cell;
    using Piece = typename Views::Piece;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The scene is left for good (restart, home): a clear still under way settles its points
    // into the best score.
    void cleanup() override;

    // Game start and saving.
    void startGame(bool resume);
    void initBoard();
    void saveBoardInfoToDisk();
    void saveShapeInfoToDisk();
    void saveRefreshTimeToDisk();
    const char* getGameName() const { return rules.gameName; }

    // Rules.
    bool isShapeMatch();
    bool isLineFilled(const BoardLine& line);
    void checkMatchLine(std::vector<hexPosition> placed);
    void addScore(int points);
    bool solutionCheckForShapes();
    void fillShapes();
    void checkGameOver();
    void refreshShapesToRandom();
    void refreshShapesToSingle();
    bool isSameList(const std::vector<eng::RefPtr<Bg>>& a, const std::vector<eng::RefPtr<Bg>>& b);

    // Tray geometry, from the current window metrics.
    float getGapYBase() const;
    float getShapeBottomY() const;
    eng::Vec2 getShapePositionByIndex(int index) const;
    eng::Vec2 getShapePosition(Piece* piece) const;
    eng::Rect getRectOfShape(Piece* piece) const;

    // Touch and highlight.
    void addTouchEvent();
    void removeTouchEvent();
    void enableUserOp() { input.userOpEnabled = true; }
    void disableUserOp() { input.userOpEnabled = false; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // The system took the touch away (focus lost, minimised, background, a cancelled touch):
    // a lifted piece goes back to its slot as an invalid drop does, so the next touch starts
    // fresh instead of carrying a piece the player no longer holds.
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void highlightGridsForCurrentShape();
    void unHighlightAllGrids();

    // Labels, buttons and flows.
    void updateLabels();
    void onPause(eng::Ref* sender);
    void onClickRefreshBtn(eng::Ref* sender);
    void onRefreshNow(eng::Ref* sender) override;
    void onAdVideoWatched();
    void showRewardVideo() override;
    void onRewardedVideoWatchedAndroid();
    // The host's video screen went away, with or without a reward: the offer may ask again.
    void onRewardedVideoClosed();
    void showNoMove();
    void showWatchDialog(bool revive, int refreshCount) override;
    void showGameOver() override;
    void showMessage(const std::string& text) override;
    void onPauseDialogClosed() override;

    // Clear effects. The square scene passes the number of cleared lines; the hex points do
    // not depend on it (GameHex offers the shorter forms).
    void doCrushEffectAt(eng::Vec2 position, int colorType, int distance, float baseDelay,
                         int lines);
    void doCrushEffect(eng::Vec2 position, int colorType, int lines);
    void removeHex(Cell* cell);
    void removeAnimation(eng::Node* node);
    void playSoundBonus(int lines);

    // Tutorial.
    void showNextGuide();
    void onGuideStepComplete(float delay);

    // Read access for tests and the dialogs.
    int getScore() const { return state.score; }
    int getRefreshCount() const { return state.refreshCount; }
    bool isGuideRunning() const { return state.guideRunning; }
    int getGuideStep() const { return state.guideStep; }
    bool isUserOpEnabled() const { return input.userOpEnabled; }
    bool isPaused() const { return flow.paused; }
    Piece* getDraggedPiece() const { return input.draggedPiece.get(); }
    const std::vector<eng::RefPtr<Bg>>& getMatchedCells() const { return input.matchedCells; }
    // The cells of the lines the dragged piece would complete where it is; none when it would
    // complete none or is not over a valid place.
    const std::vector<hexPosition>& getLineGlowCells() const { return input.lineGlow; }
    const BoardRules& getRules() const { return rules; }
    const SceneLayout& getLayout() const { return layout; }

    // The board and tray as the rules see them, read from the scene graph.
    Board readBoard() const;
    Tray readTray() const;

protected:
    BoardGameScene(const BoardRules& rules, const SceneLayout& layout)
        : rules(rules), layout(layout) {}

private:
    struct RulesState {
        int score = 0;
        // Points of bursts already scheduled that have not fired yet: the stored score counts
        // them, as the stored board leaves out the cells they come from.
        int pendingPoints = 0;
        // Clears of drops whose clear step has not run yet, oldest first: until it runs, every
        // save of the board leaves their cells out and every save of the score counts them.
        struct ComingClear {
            std::vector<hexPosition> cells;
            int points = 0;
        };
        std::deque<ComingClear> comingClears;
        int refreshCount = 0;
        // This game holds a best score it raised itself: the game-over dialog celebrates it.
        bool setNewBest = false;
        bool placedSinceStart = false;
        bool guideRunning = false;
        int guideStep = 0;
    };
    struct InputState {
        eng::RefPtr<Piece> draggedPiece;
        eng::Vec2 dragAnchor;
        std::vector<eng::RefPtr<Bg>> matchedCells;
        // The lines the piece would complete glow while it is held over its place; `glowFor` is
        // the place they were found for, so a finger moving within a place costs nothing more.
        std::vector<hexPosition> glowFor;
        std::vector<hexPosition> lineGlow;
        bool userOpEnabled = false;
    };
    struct GuideState {
        guideInfo info;
        std::vector<eng::RefPtr<Bg>> targetCells;
    };
    // Where the dialogs' flows stand: what waits for the pause menu to go, and whether the open
    // revive offer has asked the host for a video.
    struct FlowState {
        bool paused = false;
        // The end-of-game decision came while the pause menu was up; it runs on resume.
        bool decisionWaitsForResume = false;
        // The open offer asked for a video, so a reward now is the one it is waiting for.
        bool videoRequested = false;
        // A video screen is up: another tap on watch must not ask the host for a second one.
        bool videoShowing = false;
    };
    struct ViewState {
        eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
        eng::Node* boardCellLayer = nullptr;
        eng::Node* boardPieceLayer = nullptr;
        eng::Node* effectsLayer = nullptr;
        eng::Node* trayLayer = nullptr;
        eng::Node* guideLayer = nullptr;
        GuideTextPanel* guidePanel = nullptr;
        eng::Menu* buttonMenu = nullptr;
        eng::Label* scoreLabel = nullptr;
        eng::Label* bestLabel = nullptr;
        float bestLabelCentreX = 0; // where its first text was centred
        eng::Label* refreshLabel = nullptr;
        eng::Node* labelPlate = nullptr;
    };

    // Scene building.
    void buildHeader(const ScreenMetrics& screen);
    void buildRefreshControls(const ScreenMetrics& screen);
    void buildBoardLayers(const ScreenMetrics& screen);
    void buildTray(const ScreenMetrics& screen);
    void buildGuide();
    void hideRefreshControls();
    // Keeps the best label's text on screen and clear of the score, whatever their numbers.
    void fitBestLabel();
    ScreenMetrics getScreenMetrics() const;

    // Glue between nodes and the pure rules.
    Cell* findBoardCell(hexPosition cell) const;
    Bg* findBackground(hexPosition cell) const;
    Piece* findTrayPiece(int slot) const;
    std::vector<hexPosition> getBoardChildOrder() const;
    bool isClearRunning() const;
    void bringInTrayPieces(const std::vector<SlotDraw>& draws);
    void removeAllTrayPieces();
    void addBoardCell(int row, int col, int colorType);
    void addTrayPiece(int shapeType, int colorType, int slot);
    void clearMatchedCells();
    void updateLineGlow(const std::vector<hexPosition>& covered);
    void setLineGlow(bool lit);
    void returnDraggedPiece();
    void saveRevivedGame();
    // The game is really over: the store forgets it, so the mode starts fresh next time.
    void recordGameOver();
    // The store always holds the game as it will be once every clear under way or coming is
    // over (saveBoardInfoToDisk leaves their cells out, this counts their points), so a program
    // ended mid-move resumes a settled board with every point it was owed.
    void saveSettledScore();
    void scheduleGameOverCheck(double delay);
    void dropDraggedPiece();
    void startGuideStep(const GuideStep& step);

    const BoardRules& rules;
    const SceneLayout& layout;
    RulesState state;
    InputState input;
    GuideState guide;
    FlowState flow;
    ViewState view;
};

} // namespace game
