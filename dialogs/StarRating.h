// The five-star widget of the rating prompt: a tap on star k lights stars 1 to k and tells the
// dialog.
#pragma once

#include "engine/scene/Layer.h"

class StarRating : public eng::Layer {
public:
    ENG_CREATE_FUNC(StarRating)
    bool init() override;

    void onStarClick(eng::Ref* sender, int index);
    int getRating() const { return rating; }

    static constexpr int kStarCount = 5;
    // Lit star k carries the tag kLitStarTagBase + k.
    static constexpr int kLitStarTagBase = 1000;

private:
    int rating = 0;
};
