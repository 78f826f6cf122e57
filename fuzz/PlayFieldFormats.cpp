// Harnesses for the play field's files: game-mode files, the side maps a
// mode names (board, frost, shape, background) and the stored puzzles. Each
// input starts a level and plays a second of it with the mouse going over
// and clicking the board.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "InGame.h"
#include "MainMenu.h"
#include "TutWnd.h"
#include "main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

const char* const ModeName = "\\Data\\GameModes\\Fuzz.mwg";


// A game-mode file with the given lines after the level type.
std::string Mode(const std::string& lines)
{
    return "[MARWENTIDE GAME MODE]\nGM_LevelType=Earth\nGM_Backdrop=3\nGM_RemainingTime=30\n"
           "GM_TimeMultiplier=1\nGM_TargetAmount=20\nGM_Music=none\nGM_TutorialIndex=none\n" +
           lines;
}

void Write(const char* name, const std::string& text)
{
    fuzz::WriteScratch(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Starts the level and plays 60 frames; a mode file the game refuses ends in
// its exception, which the frame loop turns into a message.
void StartAndPlay()
{
    IsTutorialActive = false;
    IsStory = false;
    IsTimedMode = true;
    FinishedFadeIn = true;
    currentState = gsMenu;
    try {
        StartGameMode(ModeName);
        float now = 0;
        for (int frame = 0; frame < 60 && currentState == gsInGame; frame++) {
            const float x = 200.0f + float((frame * 37) % 900), y = 100.0f + float((frame * 53) % 520);
            hge->Input_SetTestState(x, y, true, frame % 3 == 0, frame % 17 == 0);
            ProgressGame(1.0f / 60, now);
            DrawGame();
            now += 1.0f / 60;
        }
    } catch (const std::exception&) {
    }
    IsTutorialActive = false;
    currentState = gsMenu;
}

} // namespace

int FuzzGameMode(const uint8_t* data, size_t size)
{
    fuzz::SetUpPlayField();
    fuzz::WriteScratch("Data/GameModes/Fuzz.mwg", data, size);
    StartAndPlay();
    return 0;
}

int FuzzSideMap(const uint8_t* data, size_t size)
{
    fuzz::SetUpPlayField();
    // One map in every role a mode can give it.
    fuzz::WriteScratch("Data/Maps/Fuzz.mwt", data, size);
    Write("Data/GameModes/Fuzz.mwg",
          Mode("GM_Objective=0\nGM_HasPredefined=1\nGM_MapName=\\Data\\Maps\\Fuzz\nGM_HasFrozen=1\n"
               "GM_FrozenName=\\Data\\Maps\\Fuzz\nGM_HasBck=1\nGM_BckName=\\Data\\Maps\\Fuzz\n"
               "GM_MapShapeName=\\Data\\Maps\\Fuzz\nGM_HasRock=1\nGM_HasIceCube=1\nGM_HasBomb=1\n"));
    StartAndPlay();
    return 0;
}

int FuzzPuzzle(const uint8_t* data, size_t size)
{
    fuzz::SetUpPlayField();
    fuzz::WriteScratch("Data/Puzzles/0.mwt", data, size);
    Write("Data/GameModes/Fuzz.mwg", Mode("GM_Objective=9\nGM_DisablePowerup=1\nGM_DisableSpreadPower=1\n"));
    PuzzleCurrentLvl = 0;
    StartAndPlay();
    return 0;
}
