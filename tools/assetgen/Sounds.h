// Every sound of the game, synthesised and written as MP3.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// The samples (mono, -1..1) of the sound with this file name, e.g. "sound/pop3.mp3".
std::vector<float> synthesise(const std::string& name);
void writeMp3(const std::vector<float>& samples, const std::string& path);

} // namespace assetgen
