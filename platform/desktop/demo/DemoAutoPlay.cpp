// The engine demo has no game to play by itself.
#include "engine/director/AutoPlayProvider.h"

bool startAutoPlay(const AutoPlayRequest&) {
    return false;
}
void updateAutoPlay(double) {}
void stopAutoPlay() {}
bool isAutoPlaying() {
    return false;
}
void endAutoPlay() {}
int getAutoPlayMoves() {
    return 0;
}
