// The game's automatic player behind the desktop host's seam.
#include "engine/director/AutoPlayProvider.h"

#include "app/AutoPlayer.h"

#include <memory>

namespace {

// Holds the one player behind all these functions. The pointer is empty before the first start and
// after endAutoPlay, so the functions that use the player test it first.
std::unique_ptr<autoplay::AutoPlayer>& player() {
    static std::unique_ptr<autoplay::AutoPlayer> instance;
    return instance;
}

} // namespace

bool startAutoPlay(const AutoPlayRequest& request) {
    autoplay::AutoPlaySettings settings;
    settings.quick = request.quick;
    settings.moveLimit = request.moves;
    settings.watchVideos = request.watchVideos;
    autoplay::AutoPlayControls controls;
    // With no touch handler in the request, controls.touch stays empty and the AutoPlayer
    // constructor puts in its own dispatcher call.
    if (request.touch) {
        controls.touch = [touch = request.touch](autoplay::TouchPhase phase, const eng::Vec2& at) {
            touch(phase == autoplay::TouchPhase::Down   ? 0
                  : phase == autoplay::TouchPhase::Move ? 1
                                                        : 2,
                  at.x, at.y);
        };
    }
    controls.back = request.back;
    controls.report = request.report;
    player() = std::make_unique<autoplay::AutoPlayer>(settings, std::move(controls));
    return true;
}

void updateAutoPlay(double seconds) {
    if (player())
        player()->update(seconds);
}

// The stopped player is kept, not destroyed, so getAutoPlayMoves still reports its count until
// endAutoPlay or a new start.
void stopAutoPlay() {
    if (player())
        player()->stop();
}

void endAutoPlay() {
    player().reset();
}

bool isAutoPlaying() {
    return player() && player()->isPlaying();
}

int getAutoPlayMoves() {
    return player() ? player()->getMovesPlayed() : 0;
}
