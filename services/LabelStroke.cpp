// Shadow and outline sizes of the game's outlined labels.
#include "services/LabelStroke.h"

#include <algorithm>

namespace game {

LabelStroke getLabelStroke(float fontSize) {
    const float twentieth = fontSize / 20.0f;
    LabelStroke stroke;
    stroke.shadowOffset = std::min(twentieth, 3.0f);
    stroke.outlineSize = static_cast<int>(twentieth);
    stroke.strokeSize = fontSize / 10.0f;
    return stroke;
}

} // namespace game
