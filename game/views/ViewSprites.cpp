// Stand-ins for pictures that could not be read.
#include "game/views/ViewSprites.h"

namespace game {

eng::RefPtr<eng::Sprite> orEmptySprite(eng::RefPtr<eng::Sprite> sprite) {
    if (sprite != nullptr) {
        return sprite;
    }
    return eng::Sprite::create();
}

} // namespace game
