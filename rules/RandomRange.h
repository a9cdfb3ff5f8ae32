// The inclusive random draw behind every random choice of the game.
#pragma once

namespace game {

// An inclusive random integer from lo to hi (hi >= lo), from the C generator, so that a game is
// a function of the seed (set once at launch or by the host) and of the player's moves alone.
// The rules draw through it directly; the scenes reach it as Utils::randRange.
int randomInRange(int lo, int hi);

} // namespace game
