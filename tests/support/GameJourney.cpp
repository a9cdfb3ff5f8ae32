// The play-scene journey fixture.
#include "tests/support/GameJourney.h"
#include "tests/support/ProcessReset.h"

#include "data/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/views/Sprite1010.h"
#include "game/views/SpriteHex.h"
#include "host/HostBridge.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

#include <sstream>
#include <stdexcept>

#ifndef TILMORAN_TEST_RESOURCES
#error "TILMORAN_TEST_RESOURCES must name the generated resources folder"
#endif

namespace gametest {
namespace {

// Runs a generic callable on the running scene as its concrete type, so each query below is
// written once for both boards. The lookup is dereferenced directly, so the matching play scene
// must be running. Both branches must deduce the same return type, which is why draggedAnchorWorld
// spells out BoardPiece* on its lambda.
template <class F> auto onScene(const Journey& j, F&& f) {
    if (j.board() == BoardKind::Square) {
        return f(*j.square());
    }
    return f(*j.hex());
}

} // namespace

// Counts exact name matches, so the name must be given in full, as in "JNI_showBanner".
int ScriptedHost::count(const std::string& method) const {
    int n = 0;
    for (const std::string& call : calls) {
        n += call == method ? 1 : 0;
    }
    return n;
}

// The host is borrowed: the callbacks registered at launch keep using this pointer, so it must
// outlive the application. Journey ensures that by declaring its ScriptedHost before the harness.
GameTestApp::GameTestApp(LaunchOptions options, ScriptedHost* host)
    : options(std::move(options)), host(host) {}

bool GameTestApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    director->setAnimationInterval(1.0 / 60);
    // Long screens keep the design width; the rest keep the design height.
    const eng::Size frame = view->getFrameSize();
    // The limit is about 1.83. A 1080x1920 frame has ratio 1.78 and keeps the design height;
    // 1080x2160 has ratio 2.0 and keeps the design width.
    const bool longScreen = frame.height / frame.width > 11.0f / 6.0f;
    view->setDesignResolutionSize(1080, 1920,
                                  longScreen ? eng::ResolutionPolicy::FIXED_WIDTH
                                             : eng::ResolutionPolicy::FIXED_HEIGHT);
    eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_TEST_RESOURCES);
    if (options.chineseSimplified) {
        // Order matters: a picture is looked up in the Chinese folder first, and the English one
        // supplies those it lacks.
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_cn", "ipadhd_en"});
    } else {
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
    }
    // Seeding comes before the scene is built and started, so random draws made from there on
    // repeat for the same seed.
    Utils::seedRandom(options.seed);

    for (const char* method :
         {"JNI_showBanner", "JNI_hideBanner", "JNI_showFullScreenAd", "JNI_showRewardedVideo",
          "JNI_OpenVoteUs", "JNI_showMoreGames", "JNI_showLeaderboard"}) {
        // The name is captured as a pointer, which stays valid because it points to a string
        // literal. The returned 0 is only a filler for these void methods.
        eng::JniHelper::registerHostMethod(
            hostbridge::kHostClass, method, "()V", [this, method](const auto&) {
                host->calls.push_back(method);
                // The call is already recorded when the callback runs, so a callback that counts
                // calls sees this one included.
                if (std::string(method) == "JNI_showRewardedVideo" && host->onShowRewardedVideo) {
                    host->onShowRewardedVideo();
                }
                return 0;
            });
    }
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_isRewardedVideoReady", "()I",
                                       [this](const auto&) {
                                           host->calls.push_back("JNI_isRewardedVideoReady");
                                           return host->rewardedVideoReady ? 1 : 0;
                                       });
    // The answer is fixed at launch and, unlike the other host methods, asking for it leaves no
    // entry in the recorded calls.
    const int chinese = options.chineseSimplified ? 1 : 0;
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_IsChineseSimplified", "()I",
                                       [chinese](const auto&) { return chinese; });

    // The seeded values go in before UserData is initialised and before startGame, so both meet
    // the store as an earlier run would have left it.
    eng::UserDefault* store = eng::UserDefault::getInstance();
    for (const auto& [key, value] : options.strings) {
        store->setStringForKey(key, value);
    }
    for (const auto& [key, value] : options.ints) {
        store->setIntegerForKey(key, value);
    }
    for (const auto& [key, value] : options.bools) {
        store->setBoolForKey(key, value);
    }
    UserData::sharedUserData()->init();
    UserData::sharedUserData()->addLaunchTime();
    SoundUtils::initSound();

    if (options.board == BoardKind::Square) {
        eng::RefPtr<eng::Scene> scene = Game1010::scene();
        director->runWithScene(scene);
        // The layer is reached through the scene itself because the director switches to it only
        // when the next frame starts. Tag 1 is the one Journey's lookups follow later.
        scene->getChildByTag<Game1010>(1)->startGame(options.resume);
    } else {
        eng::RefPtr<eng::Scene> scene = GameHex::scene();
        director->runWithScene(scene);
        scene->getChildByTag<GameHex>(1)->startGame(options.resume);
    }
    return true;
}

// Clears what an earlier journey left in the process, then installs the recording audio backend
// before the application launches, because the launch itself initialises sound. When the
// constructor returns, the scene is running and can be queried.
Journey::Journey(LaunchOptions launch) : options(std::move(launch)) {
    testsupport::forgetProcess();
    eng::FileUtils::destroyInstance();
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // The audio engine takes ownership on the next line, so the raw pointer is kept first. It can
    // be used until the destructor destroys the engine.
    recorder = backend.get();
    eng::AudioEngine::setBackend(std::move(backend));

    testsupport::HarnessOptions harnessOptions;
    harnessOptions.frameWidth = options.frameWidth;
    harnessOptions.frameHeight = options.frameHeight;
    harnessOptions.dataDir = options.dataDir;
    const bool render = options.render;
    const int width = options.frameWidth;
    const int height = options.frameHeight;
    // The hook runs once the director exists but before the launch, so the store folder is set
    // before the launch first opens the store. It asks the harness for the folder because
    // options.dataDir may be empty, in which case the harness has made a temporary one.
    harnessOptions.setup.push_back([render, width, height](testsupport::AppHarness& harness) {
        eng::UserDefault::setDataFolder(harness.dataDir());
        if (render) {
            auto software = eng::sdl::SdlRenderer::createSoftware(width, height);
            if (!software) {
                throw std::runtime_error("no software renderer");
            }
            eng::Director::getInstance()->setRenderer(std::move(software));
        }
    });
    // The application gets its own copy of the options, and the harness launches it inside this
    // constructor.
    app = std::make_unique<testsupport::AppHarness>(
        std::make_unique<GameTestApp>(options, &scripted), std::move(harnessOptions));
    // The scene switch takes effect at the start of the first frame.
    app->step();
}

Journey::~Journey() {
    // The harness goes first, so the director is torn down while the audio engine and file
    // utilities still exist.
    app.reset();
    testsupport::forgetProcess();
    eng::AudioEngine::destroyInstance();
    eng::FileUtils::destroyInstance();
}

// This name is the suffix of the per-board store keys, so the two boards keep separate records.
std::string Journey::gameName(BoardKind board) {
    return board == BoardKind::Square ? "1010" : "HEX";
}

// Each key is a prefix plus the board's name, so a Hex score goes under "key_store_scoreHEX". The
// resume flag keeps its default of true, so startGame is asked to continue from these records.
LaunchOptions Journey::resumed(BoardKind board, const std::string& boardText,
                               const std::string& trayText, int score) {
    LaunchOptions options;
    options.board = board;
    const std::string name = gameName(board);
    options.ints["find_key_playtimes" + name] = 1;
    options.bools["key_game_over" + name] = false;
    options.strings["key_board_info" + name] = boardText;
    options.strings["key_shape_info" + name] = trayText;
    options.ints["key_store_score" + name] = score;
    return options;
}

// Null when the running scene has no child tagged 1 or when that child is the other board's layer.
Game1010* Journey::square() const {
    return dynamic_cast<Game1010*>(app->find({1}));
}

GameHex* Journey::hex() const {
    return dynamic_cast<GameHex*>(app->find({1}));
}

int Journey::score() const {
    return onScene(*this, [](auto& s) { return s.getScore(); });
}
bool Journey::isGuideRunning() const {
    return onScene(*this, [](auto& s) { return s.isGuideRunning(); });
}
int Journey::guideStep() const {
    return onScene(*this, [](auto& s) { return s.getGuideStep(); });
}
bool Journey::isUserOpEnabled() const {
    return onScene(*this, [](auto& s) { return s.isUserOpEnabled(); });
}
bool Journey::hasGameOverCheckPending() const {
    // This is an action tag on the play layer, separate from the child tag 1 that finds the layer
    // itself.
    return onScene(*this, [](auto& s) { return s.getActionByTag(1) != nullptr; });
}
eng::Node* Journey::playLayer() const {
    return app->find({1});
}
eng::Node* Journey::trayLayer() const {
    // The tray's tag differs between the boards, while the other layers share theirs.
    return app->find({1, board() == BoardKind::Square ? 10004 : 10005});
}
eng::Node* Journey::boardPieceLayer() const {
    return app->find({1, 10001});
}
eng::Node* Journey::boardCellLayer() const {
    return app->find({1, 10000});
}
eng::Node* Journey::effectsLayer() const {
    return app->find({1, 10002});
}
eng::Vec2 Journey::slotCentre(int slot) const {
    return onScene(*this, [slot](auto& s) { return s.getShapePositionByIndex(slot); });
}

std::vector<Journey::CellInfo> Journey::boardCells() const {
    std::vector<CellInfo> cells;
    for (const auto& child : boardPieceLayer()->getChildren()) {
        // Children that are not board cells are skipped, so the result can be shorter than the
        // child list.
        if (auto* cell = dynamic_cast<BoardCellView*>(child.get())) {
            cells.push_back({cell->getMatchRow(), cell->getMatchCol(), cell->getColorType()});
        }
    }
    return cells;
}

// Empty slots add nothing, so an index into the result is not a slot number: with slot 0 empty,
// the first entry is slot 1. Use the slot field instead.
std::vector<Journey::PieceInfo> Journey::trayPieces() const {
    std::vector<PieceInfo> pieces;
    for (int slot = 0; slot < 3; ++slot) {
        if (auto* piece = dynamic_cast<BoardPiece*>(trayLayer()->getChildByTag(slot))) {
            pieces.push_back({piece->getShapeType(), piece->getColorType(),
                              piece->getPositionIndex(), piece->isEnable()});
        }
    }
    return pieces;
}

bool Journey::isOccupied(int row, int col) const {
    // A board cell's tag encodes its position: row 3, column 7 is looked up as 307.
    return boardPieceLayer()->getChildByTag(row * 100 + col) != nullptr;
}

// The board's name is appended here, so callers pass the bare prefix, such as "key_board_info".
std::string Journey::storedString(const std::string& prefix) const {
    return eng::UserDefault::getInstance()->getStringForKey(prefix + gameName(board()), "");
}
int Journey::storedInt(const std::string& prefix, int fallback) const {
    return eng::UserDefault::getInstance()->getIntegerForKey(prefix + gameName(board()), fallback);
}
bool Journey::storedBool(const std::string& prefix, bool fallback) const {
    return eng::UserDefault::getInstance()->getBoolForKey(prefix + gameName(board()), fallback);
}

// The anchor is the piece's first cell. There is no value while nothing is being dragged.
std::optional<eng::Vec2> Journey::draggedAnchorWorld() const {
    BoardPiece* piece = onScene(*this, [](auto& s) -> BoardPiece* { return s.getDraggedPiece(); });
    if (!piece || piece->getCells().empty()) {
        return std::nullopt;
    }
    BoardCellView* anchor = piece->getCells().front();
    return anchor->convertToWorldSpace(anchor->getAnchorPointInPoints());
}

// The rules give the centre in the cell layer's own space; converting through that layer makes it
// comparable with draggedAnchorWorld.
eng::Vec2 Journey::cellWorldCentre(hexPosition cell) const {
    const game::BoardPoint centre = board() == BoardKind::Square
                                        ? game::getSprite1010Position(cell.row, cell.col)
                                        : game::getHexPosition(cell.row, cell.col);
    return boardCellLayer()->convertToWorldSpace(eng::Vec2(centre.x, centre.y));
}

// Leaves the finger down, with touchNow as the point that later moves and the release start from.
// The 0.2 s wait leaves 0.05 s beyond the animations.
void Journey::pickSlot(int slot, eng::Vec2 touchOffset) {
    touchStart = slotCentre(slot) + touchOffset;
    touchNow = touchStart;
    touching = true;
    app->touchDown(touchStart);
    // The slide to the finger and the lift both take 0.15 s.
    app->advance(0.2);
}

void Journey::moveAnchorToWorld(eng::Vec2 world) {
    const std::optional<eng::Vec2> anchor = draggedAnchorWorld();
    if (!anchor) {
        return;
    }
    // The finger need not be on the anchor, so it moves by the distance the anchor still has to
    // go. With the anchor at (500, 700), the target at (540, 900) and the finger at (500, 400), it
    // goes to (540, 600).
    touchNow = touchNow + (world - *anchor);
    app->touchMove(touchNow);
    app->step();
}

void Journey::moveAnchorTo(hexPosition cell, eng::Vec2 offset) {
    moveAnchorToWorld(cellWorldCentre(cell) + offset);
}

// No frame is stepped afterwards, so a test sees the state straight after the touch was handled.
void Journey::release() {
    app->touchUp(touchNow);
    touching = false;
}

bool Journey::dragSlotTo(int slot, hexPosition cell, eng::Vec2 offset) {
    // The reference keeps the piece alive after it leaves the tray, so its parent can still be
    // checked. A null parent means it was dropped on the board; an empty slot gives false.
    const eng::RefPtr<eng::Node> piece = trayLayer()->getChildByTag(slot);
    pickSlot(slot);
    moveAnchorTo(cell, offset);
    release();
    return piece && piece->getParent() == nullptr;
}

// Cells (0,1) and (2,3) with colour 4 give "0,1,4,2,3,4"; an empty list gives an empty string.
std::string boardRecord(const std::vector<hexPosition>& cells, int colorType) {
    std::ostringstream out;
    bool first = true;
    for (const hexPosition& cell : cells) {
        out << (first ? "" : ",") << cell.row << "," << cell.col << "," << colorType;
        first = false;
    }
    return out.str();
}

namespace {
bool contains(const std::vector<hexPosition>& list, hexPosition cell) {
    for (const hexPosition& c : list) {
        if (c == cell) {
            return true;
        }
    }
    return false;
}
} // namespace

// Cells come row by row across ten columns: row 0 except (0,9) gives the nine cells (0,0) to
// (0,8). A row listed twice is added twice.
std::vector<hexPosition> squareRows(std::initializer_list<int> rows,
                                    std::vector<hexPosition> except) {
    std::vector<hexPosition> cells;
    for (int row : rows) {
        for (int col = 0; col < 10; ++col) {
            if (!contains(except, {row, col})) {
                cells.push_back({row, col});
            }
        }
    }
    return cells;
}

// Cells come column by column. When joining the result with squareRows, list the crossing cells in
// one of the exceptions, or they appear twice.
std::vector<hexPosition> squareCols(std::initializer_list<int> cols,
                                    std::vector<hexPosition> except) {
    std::vector<hexPosition> cells;
    for (int col : cols) {
        for (int row = 0; row < 10; ++row) {
            if (!contains(except, {row, col})) {
                cells.push_back({row, col});
            }
        }
    }
    return cells;
}

} // namespace gametest
