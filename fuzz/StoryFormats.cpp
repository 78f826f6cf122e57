// Harness for the story's scenery files: each input becomes the only scene
// loaded so far, and a second of the story screen runs over it with the
// mouse pressing and releasing across the screen (its links may load more
// scenes, start a level or end on the menu).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "InGame.h"
#include "MainMenu.h"
#include "SceneryFiles.h"
#include "TutWnd.h"
#include "main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void SetUpStory()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::SetUpPlayField();
    InitScenery();
}

} // namespace

int FuzzScenery(const uint8_t* data, size_t size)
{
    SetUpStory();
    fuzz::WriteScratch("Data/Scenery/Fuzz.scn", data, size);
    ClearSceneryDocument();
    IsTutorialActive = false;
    FinishedFadeIn = true;
    LKSL = LKSR = false;
    try {
        LoadScenery("\\Data\\Scenery\\Fuzz.scn");
        for (int frame = 0; frame < 60 && currentState == gsStory; frame++) {
            const float x = float((frame * 97) % 1280), y = float((frame * 61) % 720);
            hge->Input_SetTestState(x, y, true, frame % 4 < 2, frame % 13 == 0);
            FinishedFadeIn = true;
            ProgressScenery(1.0f / 60);
            DrawScenery();
        }
    } catch (const std::exception&) {
        // A link to a level file the game refuses ends in its exception.
    }
    IsTutorialActive = false;
    currentState = gsMenu;
    return 0;
}
