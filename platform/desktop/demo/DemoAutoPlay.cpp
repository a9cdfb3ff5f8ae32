// The engine demo has no game to play by itself.
#include "platform/desktop/AutoPlayProvider.h"

namespace desktop {

bool startAutoPlay(const AutoPlayRequest&) {
    return false;
}
void updateAutoPlay(double) {}
void stopAutoPlay() {}
bool isAutoPlaying() {
    return false;
}
int getAutoPlayMoves() {
    return 0;
}

} // namespace desktop
