// The profile store.
// Placeholder until the profile store is built: there are no players and
// nothing is saved.
#include "MainMenu.h"
#include "LoadAssets.h"

bool UnlockedCombo[3] = {false, false, false};
bool UnlockedArcade[3] = {false, false, false};
bool UnlockedPuzzle[3] = {false, false, false};
bool UnlockedRelaxed = false;
bool UnlockedStory[6] = {false, false, false, false, false, false};

void SaveToProfile()
{
}
