/*
 * Sets up the playfield for tests and turns the global board into text and back. InitPlayField
 * comes first, as it prepares the engine and the game; then Set fills Elements from rows of
 * tokens, the test runs game code on it, and Get, MarkedMap or FrozenMap read the result as rows
 * to compare or to print with Show. The board is global, so Set wipes it before filling.
 * SoundProbe lends the game silent effects, so that a test can ask which ones were started.
 */
#include "BoardFixture.h"

#include "InGame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

namespace board {

// Can be called again for another size: the engine is created only once, while the size is set and
// InitInGame run each time.
void InitPlayField(int width, int height)
{
    if (!hge)
        hge = hgeCreate(0x180);
    hge->System_SetState(HGE_SCREENWIDTH, width);
    hge->System_SetState(HGE_SCREENHEIGHT, height);
    if (CurrentLngName.empty())
        CurrentLngName = "English";
    InitInGame();
}

// If getcwd fails, old stays empty and the destructor leaves the folder alone. EXPECT is used
// because a constructor cannot contain the return that ASSERT makes.
ScopedCwd::ScopedCwd(const std::string& dir)
{
    char buf[4096];
    if (getcwd(buf, sizeof buf))
        old = buf;
    EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
}

ScopedCwd::~ScopedCwd()
{
    if (!old.empty() && chdir(old.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << old;
}

// Members are destroyed in reverse order, so the device is released before the folder that holds
// the sound file.
struct SoundProbe::Impl {
    mwt_test::TempDir dir;
    snd::AudioDevicePtr device;
    float oldVolume = 0;
    snd::OutputStreamPtr oldSlots[GameSoundCount];
};

SoundProbe::SoundProbe() : impl(new Impl)
{
    impl->device = snd::OpenSilentDevice();
    // 4410 frames of two channels at 44100 Hz: a tenth of a second of silence.
    std::vector<float> samples(4410 * 2, 0.0f);
    const std::string path = impl->dir.Path() + "/beep.ogg";
    EXPECT_TRUE(snd::WriteOgg(path.c_str(), samples.data(), 4410, 2, 44100));
    for (int id = 0; id < GameSoundCount; id++) {
        impl->oldSlots[id] = *GameSoundSlot(id);
        *GameSoundSlot(id) = snd::OpenSound(impl->device, path.c_str(), false);
        EXPECT_TRUE(*GameSoundSlot(id)) << "effect slot " << id;
    }
    // Kept for the destructor; the test itself runs at full volume, whatever was set.
    impl->oldVolume = SetSoundVolume;
    SetSoundVolume = 1;
}

SoundProbe::~SoundProbe()
{
    for (int id = 0; id < GameSoundCount; id++)
        *GameSoundSlot(id) = impl->oldSlots[id];
    SetSoundVolume = impl->oldVolume;
}

void SoundProbe::Clear()
{
    for (int id = 0; id < GameSoundCount; id++)
        if (*GameSoundSlot(id))
            (*GameSoundSlot(id))->stop();
}

// Reports the effects playing at this moment. One started twice appears once, and one that has
// ended or was stopped by Clear does not appear.
std::set<int> SoundProbe::Played()
{
    std::set<int> ids;
    for (int id = 0; id < GameSoundCount; id++)
        if (*GameSoundSlot(id) && (*GameSoundSlot(id))->isPlaying())
            ids.insert(id);
    return ids;
}

void Clear()
{
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            // A fresh tile on each cell, at rest in its home position and opaque, so no flag or
            // movement survives from the board before.
            E_Tile t{};
            t.PosX = TileHomeX(x);
            t.PosY = TileHomeY(y);
            t.Alpha = 1;
            Elements[x][y] = t;
            FreezeAnim[x][y] = 0;
            Bck_TileElements[x][y] = 0;
            FrozenTiles[x][y] = 0;
            ShapeTiles[x][y] = 0;
        }
    }
}

// Rows run from y = 0 and tokens from x = 0, while Elements is indexed [x][y]. A bad row records a
// failure and stops, leaving the cells read so far in place.
void Set(const Rows& rows)
{
    Clear();
    if (rows.size() != size_t(MaxBoardH)) {
        ADD_FAILURE() << "board needs " << MaxBoardH << " rows, got " << rows.size();
        return;
    }
    for (int y = 0; y < MaxBoardH; y++) {
        std::istringstream in(rows[y]);
        std::string tok;
        int x = 0;
        for (; in >> tok; x++) {
            if (x >= MaxBoardW) {
                ADD_FAILURE() << "row " << y << " has more than " << MaxBoardW << " cells: " << rows[y];
                return;
            }
            E_Tile& t = Elements[x][y];
            size_t i = 0;
            if (tok[0] == 'X') {
                t.DisabledTile = true;
                i = 1;
            } else if (tok[0] == '.') {
                t.Element = etRock;
                i = 1;
            } else if (tok[0] == '_') {
                i = 1;
            } else {
                // The leading digits are the element and the letters after them are flags: "12fm"
                // gives element 12, frozen and moved.
                while (i < tok.size() && isdigit((unsigned char)tok[i]))
                    i++;
                if (i == 0) {
                    ADD_FAILURE() << "bad cell '" << tok << "' in row " << y;
                    return;
                }
                t.Element = std::stoi(tok.substr(0, i));
            }
            for (; i < tok.size(); i++) {
                switch (tok[i]) {
                case 'f': t.IsFrozen = true; break;
                case 'm': t.Moved = true; break;
                case 'd': t.DisabledTile = true; break;
                default: ADD_FAILURE() << "bad suffix in '" << tok << "' in row " << y; return;
                }
            }
        }
        if (x != MaxBoardW) {
            ADD_FAILURE() << "row " << y << " has " << x << " cells: " << rows[y];
            return;
        }
    }
}

// Not a full inverse of Set: frozen and moved are not written, so "3f" comes back as "3", and "0d"
// comes back as "X".
Rows Get()
{
    Rows rows;
    for (int y = 0; y < MaxBoardH; y++) {
        std::string row;
        for (int x = 0; x < MaxBoardW; x++) {
            const E_Tile& t = Elements[x][y];
            std::string tok;
            if (t.DisabledTile && t.Element == 0)
                tok = "X";
            else {
                tok = t.Element == etRock ? "." : t.Element == 0 ? "_" : std::to_string(t.Element);
                if (t.DisabledTile)
                    tok += "d";
            }
            if (x)
                row += ' ';
            row += tok;
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// One character per cell without spaces, so these maps compare with each other but cannot be fed
// to Set.
template <class Pred> Rows Map(Pred pred)
{
    Rows rows;
    for (int y = 0; y < MaxBoardH; y++) {
        std::string row;
        for (int x = 0; x < MaxBoardW; x++)
            row += pred(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

Rows MarkedMap()
{
    return Map([](int x, int y) { return Elements[x][y].MarkedForDestruction; });
}

Rows FrozenMap()
{
    return Map([](int x, int y) { return Elements[x][y].IsFrozen; });
}

Rows Rocks()
{
    // The literal must hold MaxBoardW cells, or Set refuses the board.
    return Rows(MaxBoardH, ". . . . . . . . . . . . .");
}

Rows RocksWith(const std::vector<Cell>& cells)
{
    std::vector<std::vector<std::string>> grid(MaxBoardH, std::vector<std::string>(MaxBoardW, "."));
    // at throws for a cell outside the board; if a cell is listed twice, the later token wins.
    for (const Cell& c : cells)
        grid.at(c.y).at(c.x) = c.token;
    Rows rows;
    for (auto& r : grid) {
        std::string row;
        for (int x = 0; x < MaxBoardW; x++)
            row += (x ? " " : "") + r[x];
        rows.push_back(row);
    }
    return rows;
}

std::string Show(const Rows& rows)
{
    // The leading line break puts the first row under the failure message, aligned with the
    // others.
    std::string s = "\n";
    for (const auto& r : rows)
        s += "  " + r + "\n";
    return s;
}

} // namespace board
