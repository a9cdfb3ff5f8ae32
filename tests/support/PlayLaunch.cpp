// Launching the real application for the automatic player's runs.
#include "tests/support/PlayLaunch.h"
#include "tests/support/ProcessReset.h"

#include "data/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/particles/EngineRandom.h"
#include "engine/scene/Menu.h"
#include "engine/store/UserDefault.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "host/HostBridge.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"

#ifndef TILMORAN_TEST_RESOURCES
#error "TILMORAN_TEST_RESOURCES must name the generated resources folder"
#endif

namespace testsupport {
namespace {

// The tag alone does not tell the menu from a game: the menu is looked up beneath this layer tag,
// and openMode looks up the same tag after the tap to find the play layer. It therefore checks the
// layer's type as well.
constexpr int kPlayLayerTag = 1;
constexpr int kMenuTag = 20001;
constexpr double kFadeSeconds = 0.5;

} // namespace

// Any board but Square gives "HEX". The square board's score, for example, is stored under
// "key_store_score1010".
const char* getGameName(PlayBoard board) {
    return board == PlayBoard::Square ? "1010" : "HEX";
}

PlayLaunch::PlayLaunch(const PlayLaunchOptions& options) {
    // This has to come before the host methods are registered below, because it also clears the
    // table of host methods.
    testsupport::forgetProcess();
    eng::FileUtils::destroyInstance();
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // The engine takes ownership of the backend on the next line, so the plain pointer is kept
    // first for audio() to hand out.
    recorder = backend.get();
    eng::AudioEngine::setBackend(std::move(backend));
    eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_TEST_RESOURCES);

    const int chinese = options.chinese ? 1 : 0;
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_IsChineseSimplified", "()I",
                                       [chinese](const auto&) { return chinese; });
    for (const char* method :
         {"JNI_showBanner", "JNI_hideBanner", "JNI_showFullScreenAd", "JNI_OpenVoteUs"}) {
        eng::JniHelper::registerHostMethod(hostbridge::kHostClass, method, "()V",
                                           [](const auto&) { return 0; });
    }
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_showRewardedVideo", "()V",
                                       [requests = videoRequests](const auto&) {
                                           ++*requests;
                                           return 0;
                                       });
    const int ready = options.rewardedVideoReady ? 1 : 0;
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_isRewardedVideoReady", "()I",
                                       [ready](const auto&) { return ready; });

    HarnessOptions harnessOptions;
    harnessOptions.frameWidth = options.frameWidth;
    harnessOptions.frameHeight = options.frameHeight;
    harnessOptions.dataDir = options.dataDir;
    // The folder is asked of the harness, not taken from the options, where it may be empty.
    harnessOptions.setup.push_back(
        [](AppHarness& harness) { eng::UserDefault::setDataFolder(harness.dataDir()); });
    app = std::make_unique<AppHarness>(createApplication(), harnessOptions);
    // As the desktop program does with --seed: the game seeds its draws with the time at launch
    // and draws nothing before the first frame, so seeding here replaces that seed.
    seedRandomDraws(options.seed);
    eng::EngineRandom::shared().seed(options.seed);
    // The menu comes in at the start of the first frame.
    app->step();
}

PlayLaunch::~PlayLaunch() {
    // The application goes first, while the store, the services and the host methods it was
    // launched with still exist.
    app.reset();
    // Leaving commits the store, as the program does at exit.
    testsupport::forgetProcess();
    eng::AudioEngine::destroyInstance();
    eng::FileUtils::destroyInstance();
}

bool PlayLaunch::isOnMenu() const {
    return app->find<eng::Menu>({kPlayLayerTag, kMenuTag}) != nullptr;
}

eng::Vec2 PlayLaunch::getModeButtonCentre(PlayBoard board) const {
    auto* menu = app->find<eng::Menu>({kPlayLayerTag, kMenuTag});
    // Both buttons must be there before one is picked by index: child 0 is the square board, child
    // 1 the hex board. Without them the answer is (-1, -1), so callers should ask isOnMenu first.
    if (!menu || menu->getChildrenCount() < 2) {
        return eng::Vec2(-1, -1);
    }
    const int index = board == PlayBoard::Square ? 0 : 1;
    return AppHarness::worldCenter(menu->getChildren().at(index).get());
}

// Nothing is tapped when the menu is missing. After the fade the layer's type decides the result,
// so a missing layer, a menu still in place and the other board's scene all give false.
bool PlayLaunch::openMode(PlayBoard board) {
    if (!isOnMenu()) {
        return false;
    }
    app->tap(getModeButtonCentre(board));
    app->advance(kFadeSeconds);
    eng::Node* layer = app->find({kPlayLayerTag});
    return board == PlayBoard::Square ? dynamic_cast<Game1010*>(layer) != nullptr
                                      : dynamic_cast<GameHex*>(layer) != nullptr;
}

} // namespace testsupport
