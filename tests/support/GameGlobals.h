// One reset for the game's own globals, shared by every fixture of the game's
// units: each test starts from the values the program starts with, then sets
// only what it is about.
#pragma once

namespace mwt_test {

// Puts the game's state globals back at their start values: the game state
// and theme, the shell's start-up and decision-window state, the flags the
// units share (story, timed mode, backdrop, puzzle index, trophy pop-up),
// the play field's level counters and flags, the game-mode values, and the
// main menu's, the profile store's and the profile window's state.
// It leaves alone what a set-up routine creates or fixes once (the play
// field's geometry, buttons, texts and particles), the board cells (the
// board fixture's Clear), the audio service and the language.
void ResetGameGlobals();

// Frees the catalogue, shuts the engine down and releases it (hge becomes
// null); nothing when there is no engine.
void ReleaseGameEngine();

} // namespace mwt_test
