// The asset catalogue: every texture, sprite, font, animation and particle
// sprite the screens draw, as a named global handle. LoadPreLoadingData
// attaches the first pack and makes the loading picture; LoadGameAssets
// attaches the other nine packs and creates everything else in the loading
// frame; FreeGameAssets releases it all at exit. Only the catalogue creates
// or deletes these handles. They are null (texture 0) until created.
#pragma once

#include "color.h"
#include "hge.h"

#include <vector>

class hgeSprite;
class hgeAnimation;
class hgeFont;

void LoadPreLoadingData();
void LoadGameAssets();
void FreeGameAssets();

// Every sprite and animation handle of the catalogue with its name, in
// creation order ("FrameSpr[3]", "ElementSpr[12]" for the array slots).
// Exactly one of Sprite and Animation is set; both are null before loading.
struct CatalogueEntry {
    const char* Name;
    hgeSprite* Sprite;
    hgeAnimation* Animation;
};
std::vector<CatalogueEntry> ListCatalogue();

// Every texture row of the catalogue: handle name, file inside the packs and
// the handle (0 before loading or when the file was not found).
struct TextureEntry {
    const char* Name;
    const char* File;
    HTEXTURE Handle;
};
std::vector<TextureEntry> ListTextures();

// Font rows: handle name, description file, handle.
struct FontEntry {
    const char* Name;
    const char* File;
    hgeFont* Font;
};
std::vector<FontEntry> ListFonts();

// ------------------------------------------------------------ loading picture (pack 0)
extern HTEXTURE Tex_LoadScrn;
extern hgeSprite* S_LoadScrn;

// ------------------------------------------------------------ logos (pack 1)
extern HTEXTURE QelLogo, MyLogo, GameLogo;
extern hgeSprite *SQelLogo, *SMyLogo, *SGameLogo;

// ------------------------------------------------------------ characters (pack 9)
extern HTEXTURE TexSophie, TexAdam, TexAdamFull, TexAdamFire;
extern hgeSprite *Sophie_Neutral, *Sophie_Angry, *Sophie_Smiling, *Sophie_Surprised;
extern hgeSprite *Adam_Neutral, *Adam_Smiling, *Adam_Full, *Adam_Fire, *Ent_Neutral, *FirePrince;

// ------------------------------------------------------------ fonts (pack 3)
extern hgeFont *fnt_Tny, *fnt_Sm, *fnt_Med, *fnt_Big;

// ------------------------------------------------------------ interface (pack 2)
extern HTEXTURE CursorTex, ButtonTex, Earth_ButtonTex;
extern HTEXTURE RightFade, Bars, Earth_Bars, Line;
extern HTEXTURE Frame, Air_Frame, Earth_Frame, FrameFilled;
extern HTEXTURE DecisionWnd, Air_DecisionWnd, Earth_DecisionWnd;
extern HTEXTURE GenericWnd, GenericWnd_Air, GenericWnd_Earth;
extern HTEXTURE StoryGUI, StoryGUI_Air, StoryGUI_Earth;
extern HTEXTURE ProfileBck, Powerups;
// Board-outline pieces: theme t (0 Earth, 1 Ice, 2 Air), piece p (0 TopLeft,
// 1 TopRight, 2 BottomLeft, 3 BottomRight, 4 Left, 5 Right, 6 Top, 7 Bottom)
// at index 8 t + p.
extern HTEXTURE FrameElements[24];
extern hgeSprite* FrameSpr[24];

// cursor and stopwatches
extern hgeSprite *CurSpr, *Air_CurSpr, *Earth_CurSpr;
extern hgeSprite *CurDiamond, *Air_CurDiamond, *Earth_CurDiamond;
extern hgeSprite *StopWatch, *Air_StopWatch, *Earth_StopWatch;
// buttons, help buttons, level markers
extern hgeSprite *Btn_Idle, *Btn_Pressed, *Btn_Hover;
extern hgeSprite *Air_Btn_Idle, *Air_Btn_Pressed, *Air_Btn_Hover;
extern hgeSprite *Earth_Btn_Idle, *Earth_Btn_Pressed, *Earth_Btn_Hover;
extern hgeSprite *QMark_Grn, *QMark_GrnLit, *QMark_Blu, *QMark_BluLit, *QMark_Prp, *QMark_PrpLit;
extern hgeSprite *Compl_Green, *Compl_DarkGreen, *Compl_Blue, *Compl_DarkBlue, *Compl_Purple, *Compl_DarkPurple;
// bars and flares
extern hgeSprite *Bar_Empty, *Bar_Step, *Bar_Time, *Bar_BlueBonus;
extern hgeSprite *Air_Bar_Empty, *Air_Bar_Step, *Air_Bar_Time, *Air_Bar_PurpleBonus;
extern hgeSprite *Earth_Bar_Empty, *Earth_Bar_Step, *Earth_Bar_Time, *Earth_Bar_GreenBonus;
extern hgeSprite *Bar_FlareGreen, *Bar_FlareBlue, *Bar_FlarePurple, *Bar_FlareRed;
// power-ups
extern hgeSprite *PU_Dyn_ON, *PU_Dyn_OFF, *PU_Des_ON, *PU_Des_OFF, *PU_Sel, *PU_Lght_ON, *PU_Lght_OFF;
// whole-picture sprites
extern hgeSprite *BorderFade, *SprLine;
extern hgeSprite *SprFrame, *Spr_Air_Frame, *Spr_Earth_Frame, *SprFrameFilled;
extern hgeSprite *SprDecisionWnd, *Spr_Air_DecisionWnd, *Spr_Earth_DecisionWnd;
extern hgeSprite *SprGenericWnd, *SprGenericWnd_Air, *SprGenericWnd_Earth;
extern hgeSprite *SProfileBck;
extern hgeSprite *SprStoryWnd, *SprStoryWnd_Air, *SprStoryWnd_Earth;
// a plain quad in its colour (no texture)
extern hgeSprite* SprSelectionSquare;

// ------------------------------------------------------------ the themes' members
// Most interface families exist once per element theme (LevelType 1 Ice,
// 2 Air, 3 Earth). ThemeParts gathers one theme's members, so a screen picks
// its whole set at once instead of switching on the theme itself. The
// handles are read when the record is made, so ask for it after loading (a
// record made before loading holds nulls).
struct ThemeParts {
    int Theme = 0; // 1 Ice, 2 Air, 3 Earth; 0 for any other value (every handle null)
    // cursor: the arrow and the diamond tinted with the cursor colour; the
    // diamond is drawn at the mouse plus its offset, at its scale, and under
    // the arrow in the Earth theme
    hgeSprite *Cursor = nullptr, *CursorDiamond = nullptr;
    float DiamondDX = 0, DiamondDY = 0, DiamondScaleX = 0, DiamondScaleY = 0;
    bool DiamondUnderArrow = false;
    hgeSprite* StopWatch = nullptr;
    // buttons and their captions (fnt_Sm): the caption's top lies CaptionDY
    // above the button's centre
    hgeSprite *BtnIdle = nullptr, *BtnHover = nullptr, *BtnPressed = nullptr;
    hgeColorRGB CaptionIdle, CaptionPointed;
    float CaptionDY = 0;
    // help button and level markers
    hgeSprite *HelpBtn = nullptr, *HelpBtnLit = nullptr;
    hgeSprite *LevelMarker = nullptr, *LevelMarkerDone = nullptr;
    // bars
    hgeSprite *BarEmpty = nullptr, *BarStep = nullptr, *BarTime = nullptr, *BarBonus = nullptr;
    // windows and frames
    hgeSprite* BoardFrame = nullptr;  // the whole-picture board frame
    hgeSprite* DecisionWnd = nullptr; // the question window
    hgeSprite* GenericWnd = nullptr;
    hgeSprite* StoryWnd = nullptr;    // the story subtitle window
    hgeSprite* FramePieces[8] = {};   // board outline pieces, in FrameSpr's piece order
    // the ElementSpr slots that show the rock and the bomb in this theme's
    // look (-1 with no theme)
    int RockSlot = -1, BombSlot = -1;
};
ThemeParts ThemePartsOf(int Theme);
ThemeParts CurrentThemeParts(); // for the current LevelType

// The nine themed button sprites (idle, hover, pressed of Ice, Air, Earth),
// for the screens that reset all of their colours before drawing.
const int ThemedButtonCount = 9;
void ThemedButtons(hgeSprite* out[ThemedButtonCount]);

// ------------------------------------------------------------ trophies (pack 5)
extern HTEXTURE Trophies_0, Trophies_1, Shelves;
extern hgeSprite *T_Arcade_0, *T_Arcade_1, *T_Arcade_2;
extern hgeSprite *T_Combo_3, *T_Combo_5, *T_Combo_10;
extern hgeSprite *EmptyTrophy, *T_Relaxed;
extern hgeSprite *T_Puzzle_0, *T_Puzzle_1, *T_Puzzle_2;
extern hgeSprite *T_Story_0, *T_Story_1, *T_Story_2, *T_Story_3, *T_Story_4;
extern hgeSprite* SShelves;

// ------------------------------------------------------------ backdrops (pack 8)
extern HTEXTURE GateBck_1, GateBck_2, IceWorld1, IceWorld2, RuneStone1, RuneStone2;
extern HTEXTURE Icecave1, Icecave2, IceArchives1, IceArchives2, AirEntrance1, AirEntrance2;
extern HTEXTURE AirGate1, AirGate2, AirHall1, AirHall2, AirArchives1, AirArchives2;
extern HTEXTURE ForestGate1, ForestGate2, Clearing1, Clearing2, MountainGate1, MountainGate2;
extern HTEXTURE ForestFinal1, ForestFinal2;
extern HTEXTURE NatureStreaks1, NatureStreaks2, NatureStreaks3, NatureStreaks4;
extern HTEXTURE IceBridge, ForestCliff, StoneGrnd;
extern hgeSprite *SGateBck_1, *SGateBck_2, *SIceWorld1, *SIceWorld2, *SRuneStone_1, *SRuneStone_2;
extern hgeSprite *SIcecave1, *SIcecave2, *SIceArchives1, *SIceArchives2, *SAirEntrance_1, *SAirEntrance_2;
extern hgeSprite *SAirGate1, *SAirGate2, *SAirHall1, *SAirHall2, *SAirchives_1, *SAirchives_2;
extern hgeSprite *SForestGate_1, *SForestGate_2, *SClearing_1, *SClearing_2, *SMountainGate_1, *SMountainGate_2;
extern hgeSprite *SForestFinal_1, *SForestFinal_2;
extern hgeSprite *SNatureStreaks1, *SNatureStreaks2, *SNatureStreaks3, *SNatureStreaks4;
extern hgeSprite *SGateLight, *SIceBridge, *IceGlow, *SCliff, *SStoneGrnd;

// ------------------------------------------------------------ board (pack 7)
extern HTEXTURE ElementTex;
// 48 slots by element code; 1 to 31 filled (hot spot 32, 32), 0 and 32 to 47 null.
extern hgeSprite* ElementSpr[48];
// The slots that show the rock and the bomb in each theme. No element has
// the codes 18, 27 or 28, and code 19 (the lightning) is drawn as an
// animation, so the Earth and Air looks use those slots.
const int IceRockSlot = 7, IceBombSlot = 8;
const int EarthBombSlot = 18, EarthRockSlot = 19;
const int AirRockSlot = 27, AirBombSlot = 28;
extern hgeSprite *Tile, *BckTile, *FrozenTile;

// ------------------------------------------------------------ particles (pack 6)
extern HTEXTURE Particles;
extern HTEXTURE FireTex, FlareGFX, GateEffect, FireBookGFX;
extern HTEXTURE Explo_Ice, Explo_Air, Explo_Earth, Explo_Bomb;
extern HTEXTURE Lightning, Electricity_Horz, Electricity_Vert, Frozen_Created;
extern hgeAnimation *P_FireAnim, *P_FlareGFX, *P_GateEffect, *P_FireBookGFX;
extern hgeAnimation *P_Explo_Ice, *P_Explo_Air, *P_Explo_Earth, *P_Explo_Bomb;
extern hgeAnimation *P_Lightning, *P_Electricity_Horz, *P_Electricity_Vert, *P_Frozen_Created;
extern hgeSprite *P_Title, *P_Nature, *P_Hint, *P_Sel, *P_Sel2, *P_Explo, *P_Spark, *P_Red, *P_Yellow, *P_Snow;

// ------------------------------------------------------------ tutorials (pack 4)
extern HTEXTURE TexT_00, TexT_01, TexT_01_2, TexT_01_3, TexT_02, TexT_02_2, TexT_02_3;
extern HTEXTURE TexT_03, TexT_04, TexT_05, TexT_06, TexT_07, TexT_08, TexT_09, TexT_10;
extern HTEXTURE TexT_11, TexT_12, TexT_13, TexT_14, TexT_15, TexT_16, TexT_17;
extern hgeSprite *Tut_00, *Tut_01a, *Tut_01b, *Tut_01c, *Tut_02a, *Tut_02b, *Tut_02c;
extern hgeSprite *Tut_03, *Tut_04, *Tut_05, *Tut_06, *Tut_07, *Tut_08, *Tut_09, *Tut_10;
extern hgeSprite *Tut_11, *Tut_12, *Tut_13, *Tut_14, *Tut_15, *Tut_16, *Tut_17;
