// A headless play field for frame-level tests: the engine at 1280x720 with
// the play field set up once, a fresh level state per test, frames of a
// fixed length driven through ProgressGame and DrawGame with scripted mouse
// input, and a record of the effect sounds each frame played.
#pragma once

#include "BoardFixture.h"
#include "InGame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace flow {

constexpr float Dt = 1.0f / 60.0f;

// The engine and the play field, set up once per test program; the effect
// slots hold short silent sounds on a device without output, so a played
// effect stays "playing" until the next frame's record.
void SetUpPlayField();

// A level as the level start leaves it, without a game-mode file: theme Ice
// with the pool 1 to 6, the given objective, no time limit, hints off, the
// board faded in, the player's first selection made (lines count), every
// counter at 0, no question or tutorial page open, the mouse parked off the
// board and the buttons. The board is cleared (empty cells).
void FreshLevel(int objective);

// Rock filler plus one possible move in the bottom-right corner (a 1 that can
// step right next to two 1s), so the board is never "without moves"; the
// given cells are laid over it.
std::vector<board::Cell> WithKeeper(std::vector<board::Cell> cells = {});
// FreshLevel(objective) on that board, with a refill of rocks only, which
// never match.
void KeeperLevel(int objective, const std::vector<board::Cell>& cells = {});

// Mouse state for the next frames: position in screen pixels and buttons.
void Mouse(float x, float y, bool left = false, bool right = false);
// The screen point that hit-tests at the centre of cell (x, y).
float CellMouseX(int x);
float CellMouseY(int y);
void MouseOnCell(int x, int y, bool left = false, bool right = false);
// A point on no cell, button or icon.
void MouseAway(bool left = false, bool right = false);

// One frame: ProgressGame, then DrawGame, with the current mouse state
// (nothing while the game state is not the play field's).
// Sounds() then holds the effects the frame played.
void RunFrame(float dt = Dt);
void RunFrames(int n, float dt = Dt);
// Frames until the board has settled (no tile moving, no refill pending),
// at most maxFrames; false when it did not settle.
bool Settle(int maxFrames = 600);
// Effect ids played in the last frame (by Frame) or collected since
// ClearSounds (by AllSounds).
const std::set<int>& Sounds();
const std::vector<int>& AllSounds();
void ClearSounds();
// How often the effect was played since ClearSounds.
int Count(int id);

// A press of the left button on cell (x, y) and its release a frame later.
void ClickCell(int x, int y);
// A release edge over a screen point: down in one frame, up in the next.
void ClickAt(float x, float y);

bool TileAtHome(int x, int y);

// Runs the enclosing scope inside a scratch working directory, where the
// test writes the game-mode files, maps and puzzles it needs.
class ScratchWorkingDir {
public:
    std::string Write(const std::string& relative, const std::string& content) const
    {
        return dir.Write(relative, content);
    }

private:
    mwt_test::TempDir dir;          // made first, removed last
    board::ScopedCwd cwd{dir.Path()};
};

// A 13 by 10 map as the side-map files hold it, column by column, from rows
// of codes written top row first (as board::Set reads them, numbers only).
std::string MapFile(const board::Rows& rows);

} // namespace flow
