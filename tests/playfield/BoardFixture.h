// A small text fixture for board tests: a 13 by 10 board written as ten rows
// (top row first) of thirteen blank-separated cells, and read back the same
// way.
//
// Cell tokens:
//   a number   the element code (1, 14, 190, ...)
//   .          a rock (7): the filler that never matches and never moves
//   _          an empty cell (0)
//   X          a disabled cell (not part of the board, empty)
// Suffixes after a number, '.' or '_': f frozen, m moving (Moved set),
// d disabled. Example row: ". . 1 1f . 2m . . . . . . ."
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace board {

// Creates the engine object once (never initiated: the rules need no
// window), sets the screen size and runs the play field's set-up for it.
void InitPlayField(int width = 1280, int height = 720);

using Rows = std::vector<std::string>;

// Puts every cell at rest at its home: empty, enabled, not frozen, not
// marked, not moving, no explosion, opacity 1, SourceID 0; clears
// FreezeAnim, Bck_TileElements, FrozenTiles and ShapeTiles.
void Clear();

// Clear(), then lays the rows out. Fails the running test (ADD_FAILURE) on a
// malformed board.
void Set(const Rows& rows);

// The board's codes as rows: rocks as ".", empty cells as "_", other codes
// as numbers; disabled cells as "X" when empty, else the code with "d".
Rows Get();

// One character per cell, rows top first: '#' where the predicate holds.
Rows MarkedMap();
Rows FrozenMap();

// A board of rocks only.
Rows Rocks();

// Rows of rocks with the given cells replaced: {x, y, token}.
struct Cell {
    int x, y;
    std::string token;
};
Rows RocksWith(const std::vector<Cell>& cells);

// Prints rows for failure messages.
std::string Show(const Rows& rows);

// Makes a folder the working directory for the object's lifetime (the game
// names its data files relative to it).
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();

private:
    std::string old;
};

// Observes the effect sounds without a sound card: a silent device with one
// short sound in each of the 18 effect slots and the sound volume at 1.
// Played() lists the ids started since the last Clear(). The slots and the
// volume are restored when the probe goes.
class SoundProbe {
public:
    SoundProbe();
    ~SoundProbe();
    void Clear();
    std::set<int> Played();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace board
