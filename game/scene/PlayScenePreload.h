// What the play scenes can show, loaded ahead: entering a game or a first praise word must not
// wait on a decoder.
#pragma once

#include <string>
#include <vector>

class PlayScenePreload {
public:
    // Every picture the play scenes of both boards, their views, dialogs and effects can show.
    static std::vector<std::string> getPictureNames();
    // The particle descriptions of the bursts.
    static std::vector<std::string> getParticleNames();
    // Starts decoding the pictures and the praise font's pages off the main thread and reads
    // the particle descriptions. At launch, while the menu shows.
    static void start();
};
