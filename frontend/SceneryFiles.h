// The story scenes: the scenery-file loader and the story screen.
#pragma once

extern bool ClickedNxt; // the story window's "Next" button was clicked

void InitScenery();
// Makes the scenery file the current scene and enters the story state.
void LoadScenery(const char* Filename);
void ProgressScenery(float DeltaT);
void DrawScenery();
