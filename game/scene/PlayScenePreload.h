// What the play scenes can show, loaded ahead: entering a game or a first praise word must not
// wait on a decoder.
#pragma once

#include <string>
#include <vector>

class PlayScenePreload {
public:
    // The size of a burst's points label.
    static constexpr float kPointsLabelFontSize = 50;

    // Every picture the play scenes of both boards, their views, dialogs and effects can show.
    static std::vector<std::string> getPictureNames();
    // The particle descriptions of the bursts.
    static std::vector<std::string> getParticleNames();
    // Starts decoding the pictures and the praise font's pages off the main thread, reads the
    // particle descriptions and makes the points labels' glyphs. At launch, before the menu's
    // first frame.
    static void start();
};
