// How thick a label's shadow and outline are for its font size.
#pragma once

namespace game {

struct LabelStroke {
    // The shadow sits this far right and down: a twentieth of the font size, at most 3.
    float shadowOffset = 0.0f;
    // Labels made from a font configuration: a twentieth of the font size, in whole units.
    int outlineSize = 0;
    // Simple labels: a tenth of the font size.
    float strokeSize = 0.0f;
};

LabelStroke getLabelStroke(float fontSize);

} // namespace game
