// The two mode names; each names a mode in dialogs and is appended to every per-mode store key.
#pragma once

namespace game {
inline constexpr const char* kGameName1010 = "1010";
inline constexpr const char* kGameNameHex = "HEX";
} // namespace game
