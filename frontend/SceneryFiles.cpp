// The story scenes.
// Placeholder until the story scenes are built: a scene load enters the story
// state, which goes back to the menu in its first frame and draws nothing.
#include "SceneryFiles.h"
#include "LoadAssets.h"

#include "main.h"

bool ClickedNxt = false;

void InitScenery()
{
}

void LoadScenery(const char* Filename)
{
    (void)Filename;
    CurColor = 0xFFFFFFFF;
    currentState = gsStory;
}

void ProgressScenery(float DeltaT)
{
    (void)DeltaT;
    currentState = gsMenu;
}

void DrawScenery()
{
}
