// The pictures of the cell and piece views, made so that a missing picture cannot break them.
#pragma once

#include "engine/scene/Sprite.h"

namespace game {

// The sprite itself, or an empty one in its place when its picture could not be read: the
// views keep their children, tags and fades either way, only the picture is absent.
eng::RefPtr<eng::Sprite> orEmptySprite(eng::RefPtr<eng::Sprite> sprite);

} // namespace game
