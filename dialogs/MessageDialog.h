// The toast: a short text on a red banner that fades in, stays a second, fades out and goes.
// It has no listener, so the board under it stays playable.
#pragma once

#include "engine/label/Label.h"
#include "engine/scene/Layer.h"

#include <string>

class MessageDialog : public eng::Layer {
public:
    ENG_CREATE_FUNC(MessageDialog)
    bool init() override;

    void onShow(const std::string& text);
    void removeSelf();

    static constexpr int kTextTag = 10001;
};
