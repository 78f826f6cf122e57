// The trophies.
// Placeholder until the trophies are built: awards nothing and saves the
// progress, as the real check does on every call.
#include "MainMenu.h"
#include "LoadAssets.h"

void CheckTrophyConditions()
{
    SaveToProfile();
}
