// The asset catalogue: the rows of every texture, sprite, animation and font,
// the loading sequence and the release.
//
// Each group of the loading sequence is a table of texture rows and a table of
// sprite rows; a group loads its textures, then cuts its sprites. The tables
// also answer ListCatalogue and ListTextures, so the catalogue is written once.
#include "LoadAssets.h"

#include "main.h"

#include <PackageTable.h>

#include <array>
#include <string>

// ------------------------------------------------------------ handles

HTEXTURE Tex_LoadScrn = 0;
// This pair is filled by LoadPreLoadingData, ahead of the other handles, so that a loading picture
// can be drawn while LoadGameAssets works. FreeGameAssets releases it together with the rest.
hgeSprite* S_LoadScrn = nullptr;

// The handles from here on start as 0 or null, and the row tables below store their addresses.
// Those initial values matter: the release functions and the listings can then run before anything
// has been loaded.
HTEXTURE QelLogo = 0, MyLogo = 0, GameLogo = 0;
hgeSprite *SQelLogo = nullptr, *SMyLogo = nullptr, *SGameLogo = nullptr;

// TexAdam is a sheet shared by four sprites: two of Adam, Ent_Neutral and FirePrince. Freeing or
// replacing it therefore affects the other characters too.
HTEXTURE TexSophie = 0, TexAdam = 0, TexAdamFull = 0, TexAdamFire = 0;
hgeSprite *Sophie_Neutral = nullptr, *Sophie_Angry = nullptr, *Sophie_Smiling = nullptr, *Sophie_Surprised = nullptr;
hgeSprite *Adam_Neutral = nullptr, *Adam_Smiling = nullptr, *Adam_Full = nullptr, *Adam_Fire = nullptr,
          *Ent_Neutral = nullptr, *FirePrince = nullptr;

hgeFont *fnt_Tny = nullptr, *fnt_Sm = nullptr, *fnt_Med = nullptr, *fnt_Big = nullptr;

// CursorTex carries the cursor pictures of the three themes. ButtonTex carries the buttons of two,
// the plain Btn_ set and the Air_ set, while the Earth_ buttons have a texture of their own.
HTEXTURE CursorTex = 0, ButtonTex = 0, Earth_ButtonTex = 0;
HTEXTURE RightFade = 0, Bars = 0, Earth_Bars = 0, Line = 0;
HTEXTURE Frame = 0, Air_Frame = 0, Earth_Frame = 0, FrameFilled = 0;
HTEXTURE DecisionWnd = 0, Air_DecisionWnd = 0, Earth_DecisionWnd = 0;
HTEXTURE GenericWnd = 0, GenericWnd_Air = 0, GenericWnd_Earth = 0;
HTEXTURE StoryGUI = 0, StoryGUI_Air = 0, StoryGUI_Earth = 0;
HTEXTURE ProfileBck = 0, Powerups = 0;
// FrameElements and FrameSpr run in parallel: sprite i shows texture i. The index is 8 * theme set
// + piece, in the order of FrameThemes and FramePieces, so 0 to 7 are Earth, 8 to 15 Ice and 16 to
// 23 Air.
HTEXTURE FrameElements[24] = {};
hgeSprite* FrameSpr[24] = {};

hgeSprite *CurSpr = nullptr, *Air_CurSpr = nullptr, *Earth_CurSpr = nullptr;
hgeSprite *CurDiamond = nullptr, *Air_CurDiamond = nullptr, *Earth_CurDiamond = nullptr;
hgeSprite *StopWatch = nullptr, *Air_StopWatch = nullptr, *Earth_StopWatch = nullptr;
hgeSprite *Btn_Idle = nullptr, *Btn_Pressed = nullptr, *Btn_Hover = nullptr;
hgeSprite *Air_Btn_Idle = nullptr, *Air_Btn_Pressed = nullptr, *Air_Btn_Hover = nullptr;
hgeSprite *Earth_Btn_Idle = nullptr, *Earth_Btn_Pressed = nullptr, *Earth_Btn_Hover = nullptr;
hgeSprite *QMark_Grn = nullptr, *QMark_GrnLit = nullptr, *QMark_Blu = nullptr, *QMark_BluLit = nullptr,
          *QMark_Prp = nullptr, *QMark_PrpLit = nullptr;
hgeSprite *Compl_Green = nullptr, *Compl_DarkGreen = nullptr, *Compl_Blue = nullptr, *Compl_DarkBlue = nullptr,
          *Compl_Purple = nullptr, *Compl_DarkPurple = nullptr;
hgeSprite *Bar_Empty = nullptr, *Bar_Step = nullptr, *Bar_Time = nullptr, *Bar_BlueBonus = nullptr;
hgeSprite *Air_Bar_Empty = nullptr, *Air_Bar_Step = nullptr, *Air_Bar_Time = nullptr, *Air_Bar_PurpleBonus = nullptr;
hgeSprite *Earth_Bar_Empty = nullptr, *Earth_Bar_Step = nullptr, *Earth_Bar_Time = nullptr,
          *Earth_Bar_GreenBonus = nullptr;
hgeSprite *Bar_FlareGreen = nullptr, *Bar_FlareBlue = nullptr, *Bar_FlarePurple = nullptr, *Bar_FlareRed = nullptr;
hgeSprite *PU_Dyn_ON = nullptr, *PU_Dyn_OFF = nullptr, *PU_Des_ON = nullptr, *PU_Des_OFF = nullptr, *PU_Sel = nullptr,
          *PU_Lght_ON = nullptr, *PU_Lght_OFF = nullptr;
hgeSprite *BorderFade = nullptr, *SprLine = nullptr;
hgeSprite *SprFrame = nullptr, *Spr_Air_Frame = nullptr, *Spr_Earth_Frame = nullptr, *SprFrameFilled = nullptr;
hgeSprite *SprDecisionWnd = nullptr, *Spr_Air_DecisionWnd = nullptr, *Spr_Earth_DecisionWnd = nullptr;
hgeSprite *SprGenericWnd = nullptr, *SprGenericWnd_Air = nullptr, *SprGenericWnd_Earth = nullptr;
hgeSprite* SProfileBck = nullptr;
hgeSprite *SprStoryWnd = nullptr, *SprStoryWnd_Air = nullptr, *SprStoryWnd_Earth = nullptr;
hgeSprite* SprSelectionSquare = nullptr;

HTEXTURE Trophies_0 = 0, Trophies_1 = 0, Shelves = 0;
hgeSprite *T_Arcade_0 = nullptr, *T_Arcade_1 = nullptr, *T_Arcade_2 = nullptr;
hgeSprite *T_Combo_3 = nullptr, *T_Combo_5 = nullptr, *T_Combo_10 = nullptr;
hgeSprite *EmptyTrophy = nullptr, *T_Relaxed = nullptr;
hgeSprite *T_Puzzle_0 = nullptr, *T_Puzzle_1 = nullptr, *T_Puzzle_2 = nullptr;
hgeSprite *T_Story_0 = nullptr, *T_Story_1 = nullptr, *T_Story_2 = nullptr, *T_Story_3 = nullptr, *T_Story_4 = nullptr;
hgeSprite* SShelves = nullptr;

HTEXTURE GateBck_1 = 0, GateBck_2 = 0, IceWorld1 = 0, IceWorld2 = 0, RuneStone1 = 0, RuneStone2 = 0;
HTEXTURE Icecave1 = 0, Icecave2 = 0, IceArchives1 = 0, IceArchives2 = 0, AirEntrance1 = 0, AirEntrance2 = 0;
HTEXTURE AirGate1 = 0, AirGate2 = 0, AirHall1 = 0, AirHall2 = 0, AirArchives1 = 0, AirArchives2 = 0;
HTEXTURE ForestGate1 = 0, ForestGate2 = 0, Clearing1 = 0, Clearing2 = 0, MountainGate1 = 0, MountainGate2 = 0;
HTEXTURE ForestFinal1 = 0, ForestFinal2 = 0;
HTEXTURE NatureStreaks1 = 0, NatureStreaks2 = 0, NatureStreaks3 = 0, NatureStreaks4 = 0;
HTEXTURE IceBridge = 0, ForestCliff = 0, StoneGrnd = 0;
hgeSprite *SGateBck_1 = nullptr, *SGateBck_2 = nullptr, *SIceWorld1 = nullptr, *SIceWorld2 = nullptr,
          *SRuneStone_1 = nullptr, *SRuneStone_2 = nullptr;
hgeSprite *SIcecave1 = nullptr, *SIcecave2 = nullptr, *SIceArchives1 = nullptr, *SIceArchives2 = nullptr,
          *SAirEntrance_1 = nullptr, *SAirEntrance_2 = nullptr;
hgeSprite *SAirGate1 = nullptr, *SAirGate2 = nullptr, *SAirHall1 = nullptr, *SAirHall2 = nullptr,
          *SAirchives_1 = nullptr, *SAirchives_2 = nullptr;
hgeSprite *SForestGate_1 = nullptr, *SForestGate_2 = nullptr, *SClearing_1 = nullptr, *SClearing_2 = nullptr,
          *SMountainGate_1 = nullptr, *SMountainGate_2 = nullptr;
hgeSprite *SForestFinal_1 = nullptr, *SForestFinal_2 = nullptr;
hgeSprite *SNatureStreaks1 = nullptr, *SNatureStreaks2 = nullptr, *SNatureStreaks3 = nullptr,
          *SNatureStreaks4 = nullptr;
// SGateLight and IceGlow have no texture of their own. They are cut from Earth_Bars, which belongs
// to the interface group.
hgeSprite *SGateLight = nullptr, *SIceBridge = nullptr, *IceGlow = nullptr, *SCliff = nullptr, *SStoneGrnd = nullptr;

HTEXTURE ElementTex = 0;
// Loading fills slots 1 to 31 from ElementCells. Slot 0 and slots 32 to 47 are left null here, so
// an index into this array needs a null test unless it is known to be in that range.
hgeSprite* ElementSpr[48] = {};
// These three share ElementTex with the element sprites but use atlas cells that do not occur in
// ElementCells.
hgeSprite *Tile = nullptr, *BckTile = nullptr, *FrozenTile = nullptr;

HTEXTURE Particles = 0;
HTEXTURE FireTex = 0, FlareGFX = 0, GateEffect = 0, FireBookGFX = 0;
HTEXTURE Explo_Ice = 0, Explo_Air = 0, Explo_Earth = 0, Explo_Bomb = 0;
HTEXTURE Lightning = 0, Electricity_Horz = 0, Electricity_Vert = 0, Frozen_Created = 0;
// The animations are kept apart from the sprites because they need a frame count, a speed and a
// mode. They have their own table and their own creation and deletion loops.
hgeAnimation *P_FireAnim = nullptr, *P_FlareGFX = nullptr, *P_GateEffect = nullptr, *P_FireBookGFX = nullptr;
hgeAnimation *P_Explo_Ice = nullptr, *P_Explo_Air = nullptr, *P_Explo_Earth = nullptr, *P_Explo_Bomb = nullptr;
hgeAnimation *P_Lightning = nullptr, *P_Electricity_Horz = nullptr, *P_Electricity_Vert = nullptr,
             *P_Frozen_Created = nullptr;
hgeSprite *P_Title = nullptr, *P_Nature = nullptr, *P_Hint = nullptr, *P_Sel = nullptr, *P_Sel2 = nullptr,
          *P_Explo = nullptr, *P_Spark = nullptr, *P_Red = nullptr, *P_Yellow = nullptr, *P_Snow = nullptr;

HTEXTURE TexT_00 = 0, TexT_01 = 0, TexT_01_2 = 0, TexT_01_3 = 0, TexT_02 = 0, TexT_02_2 = 0, TexT_02_3 = 0;
HTEXTURE TexT_03 = 0, TexT_04 = 0, TexT_05 = 0, TexT_06 = 0, TexT_07 = 0, TexT_08 = 0, TexT_09 = 0, TexT_10 = 0;
HTEXTURE TexT_11 = 0, TexT_12 = 0, TexT_13 = 0, TexT_14 = 0, TexT_15 = 0, TexT_16 = 0, TexT_17 = 0;
hgeSprite *Tut_00 = nullptr, *Tut_01a = nullptr, *Tut_01b = nullptr, *Tut_01c = nullptr, *Tut_02a = nullptr,
          *Tut_02b = nullptr, *Tut_02c = nullptr;
hgeSprite *Tut_03 = nullptr, *Tut_04 = nullptr, *Tut_05 = nullptr, *Tut_06 = nullptr, *Tut_07 = nullptr,
          *Tut_08 = nullptr, *Tut_09 = nullptr, *Tut_10 = nullptr;
hgeSprite *Tut_11 = nullptr, *Tut_12 = nullptr, *Tut_13 = nullptr, *Tut_14 = nullptr, *Tut_15 = nullptr,
          *Tut_16 = nullptr, *Tut_17 = nullptr;

// ------------------------------------------------------------ row kinds

namespace {

// Handle points at the global variable, so a row in a const table can still be used to store the
// loaded texture, to free it and to read it for a listing.
struct TexRow {
    HTEXTURE* Handle;
    const char* Name;
    const char* File;
};

// A sprite cut from a texture: X, Y, W and H give the rectangle in texels. CreateSprites allocates
// the sprite and stores it through Handle, and DeleteSprites deletes it through the same pointer.
struct SprRow {
    hgeSprite** Handle;
    const char* Name;
    // This is the address of the texture variable, not its value, because the texture is not
    // loaded yet when the table is set up. CreateSprites reads the value at the moment it cuts the
    // sprite.
    HTEXTURE* Tex; // null: no texture (a plain quad)
    float X, Y, W, H;
    // The trailing fields have defaults so that most rows can stop after the rectangle. Rows are
    // filled by position, so one that sets Blend must also spell out both hot spot values.
    float HotX = 0, HotY = 0;
    int Blend = BLEND_DEFAULT;
};

// The frame size is W x H, and the first frame starts at 0, 0 of the texture. Unlike SprRow there
// are no defaults, so each row states its hot spot, mode, starting state and blend.
struct AnimRow {
    hgeAnimation** Handle;
    const char* Name;
    HTEXTURE* Tex;
    int Frames;
    float Fps;
    float W, H;
    float HotX, HotY;
    int Mode;
    bool Playing;
    int Blend;
};

// Fonts have no texture row, since hgeFont loads the picture named in its .fnt file by itself and
// frees it when the font is deleted.
struct FontRow {
    hgeFont** Handle;
    const char* Name;
    const char* File;
};

// The # operator turns the variable's name into the catalogue name, so the two cannot drift apart.
// Renaming a handle variable therefore also changes the name that the listings report.
#define TEX(h, file) {&h, #h, file}
// The variable part is X, Y, W, H and then, if wanted, HotX, HotY and Blend. In WHOLE the height
// parameter is called h2 because h already stands for the handle.
#define SPR(h, tex, ...) {&h, #h, &tex, __VA_ARGS__}
// A sprite over the whole w x h rectangle of its texture, hot spot 0, 0.
#define WHOLE(h, tex, w, h2) {&h, #h, &tex, 0, 0, w, h2}

// --- logos (pack 1) ---
const TexRow LogoTextures[] = {
    TEX(QelLogo, "splash_1024x768.png"),
    TEX(MyLogo, "OrvLogo.png"),
    TEX(GameLogo, "GameLogo.png"),
};
// The texture table of a group has to be loaded before its sprite table is used: hgeSprite takes
// the texture handle and asks for the texture's size in its constructor, to turn texels into
// texture coordinates.
const SprRow LogoSprites[] = {
    WHOLE(SQelLogo, QelLogo, 512, 512),
    WHOLE(SMyLogo, MyLogo, 512, 512),
    WHOLE(SGameLogo, GameLogo, 512, 512),
};

// --- characters (pack 9) ---
const TexRow CharacterTextures[] = {
    TEX(TexSophie, "Characters\\Sophie.jpg"),
    TEX(TexAdam, "Characters\\Mixed.jpg"),
    TEX(TexAdamFull, "Characters\\Adam_Full.png"),
    TEX(TexAdamFire, "Characters\\Adam_Fire.png"),
};
// TexSophie and TexAdam are cut into four quarters of 256 x 256. The position in the sheet does
// not follow the order of the rows: Sophie_Neutral, for example, is the top right quarter, at 256,
// 0.
const SprRow CharacterSprites[] = {
    SPR(Sophie_Neutral, TexSophie, 256, 0, 256, 256),
    SPR(Sophie_Angry, TexSophie, 0, 0, 256, 256),
    SPR(Sophie_Smiling, TexSophie, 0, 256, 256, 256),
    SPR(Sophie_Surprised, TexSophie, 256, 256, 256, 256),
    SPR(Adam_Neutral, TexAdam, 0, 0, 256, 256),
    SPR(Adam_Smiling, TexAdam, 256, 0, 256, 256),
    WHOLE(Adam_Full, TexAdamFull, 512, 1024),
    WHOLE(Adam_Fire, TexAdamFire, 512, 1024),
    SPR(Ent_Neutral, TexAdam, 0, 256, 256, 256),
    SPR(FirePrince, TexAdam, 256, 256, 256, 256),
};

// --- cursor and button textures (pack 2), loaded before the fonts ---
const TexRow CursorButtonTextures[] = {
    TEX(CursorTex, "GUI\\cur.png"),
    TEX(ButtonTex, "GUI\\btn.png"),
    TEX(Earth_ButtonTex, "GUI\\btn_Earth.png"),
};

// --- fonts (pack 3) ---
const FontRow FontRows[] = {
    {&fnt_Tny, "fnt_Tny", "Fonts\\Mwt_Font_Tny.fnt"},
    {&fnt_Sm, "fnt_Sm", "Fonts\\Mwt_Font.fnt"},
    {&fnt_Med, "fnt_Med", "Fonts\\Mwt_Font_Med.fnt"},
    {&fnt_Big, "fnt_Big", "Fonts\\Mwt_Font_Big.fnt"},
};

// --- the other interface textures (pack 2); the outline pieces follow them ---
const TexRow InterfaceTextures[] = {
    TEX(RightFade, "GUI\\FadeBck.png"),
    TEX(Bars, "GUI\\bars.png"),
    TEX(Earth_Bars, "GUI\\bars_Earth.png"),
    TEX(Line, "GUI\\line.png"),
    TEX(Frame, "GUI\\Frame.png"),
    TEX(Air_Frame, "GUI\\Frame_Air.png"),
    TEX(Earth_Frame, "GUI\\Frame_Earth.png"),
    TEX(FrameFilled, "GUI\\FrameFilled.png"),
    TEX(DecisionWnd, "GUI\\DecisionWnd.png"),
    TEX(Air_DecisionWnd, "GUI\\DecisionWnd_Air.png"),
    TEX(Earth_DecisionWnd, "GUI\\DecisionWnd_Earth.png"),
    TEX(GenericWnd, "GUI\\Generic_Wnd.png"),
    TEX(GenericWnd_Air, "GUI\\Generic_Wnd_Air.png"),
    TEX(GenericWnd_Earth, "GUI\\Generic_Wnd_Earth.png"),
    TEX(StoryGUI, "GUI\\Story_GUI.png"),
    TEX(StoryGUI_Air, "GUI\\Story_GUI_Air.png"),
    TEX(StoryGUI_Earth, "GUI\\Story_GUI_Earth.png"),
    TEX(ProfileBck, "GUI\\ProfileBck.png"),
};
// This table is separate from InterfaceTextures because the 24 outline pieces come between the
// two, both in the loading sequence and in ListTextures. It must still be loaded before
// InterfaceSprites, whose first seven rows are cut from it.
const TexRow PowerupTextures[] = {
    TEX(Powerups, "GUI\\Powerups.png"),
};
// These rows draw on three texture tables: CursorButtonTextures, InterfaceTextures and
// PowerupTextures. The 24 outline sprites are not here, as they are made in a loop from FrameSpr.
// SprSelectionSquare is written out by hand because SPR takes the address of its texture argument,
// which cannot be done with a null; the row also gives it a size of 0 x 0.
const SprRow InterfaceSprites[] = {
    // power-up icons
    SPR(PU_Dyn_ON, Powerups, 0, 0, 128, 128),
    SPR(PU_Dyn_OFF, Powerups, 129, 0, 128, 128),
    SPR(PU_Des_ON, Powerups, 0, 129, 128, 128),
    SPR(PU_Des_OFF, Powerups, 129, 129, 128, 128),
    SPR(PU_Sel, Powerups, 257, 0, 128, 128),
    SPR(PU_Lght_ON, Powerups, 384, 0, 128, 128),
    SPR(PU_Lght_OFF, Powerups, 384, 128, 128, 128),
    // cursor arrows, diamonds and stopwatches
    SPR(CurSpr, CursorTex, 1, 1, 64, 64),
    SPR(Air_CurSpr, CursorTex, 1, 65, 64, 64),
    SPR(Earth_CurSpr, CursorTex, 6, 137, 60, 64),
    SPR(CurDiamond, CursorTex, 66, 1, 64, 64),
    SPR(Air_CurDiamond, CursorTex, 87, 70, 29, 53),
    SPR(Earth_CurDiamond, CursorTex, 79, 138, 60, 64),
    SPR(StopWatch, CursorTex, 131, 1, 64, 64, 32, 32),
    SPR(Air_StopWatch, CursorTex, 139, 71, 49, 64, 25, 32),
    SPR(Earth_StopWatch, CursorTex, 139, 142, 49, 64, 32, 32),
    WHOLE(BorderFade, RightFade, 128, 128),
    // buttons
    SPR(Btn_Idle, ButtonTex, 1, 1, 256, 64),
    SPR(Btn_Pressed, ButtonTex, 1, 66, 256, 64),
    SPR(Btn_Hover, ButtonTex, 1, 131, 256, 64),
    SPR(Air_Btn_Idle, ButtonTex, 256, 0, 256, 64),
    SPR(Air_Btn_Pressed, ButtonTex, 256, 64, 256, 64),
    SPR(Air_Btn_Hover, ButtonTex, 256, 128, 256, 64),
    SPR(Earth_Btn_Idle, Earth_ButtonTex, 0, 0, 256, 64),
    SPR(Earth_Btn_Pressed, Earth_ButtonTex, 0, 66, 256, 64),
    SPR(Earth_Btn_Hover, Earth_ButtonTex, 0, 131, 256, 64),
    // help buttons
    SPR(QMark_Grn, Earth_ButtonTex, 129, 204, 40, 40, 20, 20),
    SPR(QMark_GrnLit, Earth_ButtonTex, 176, 204, 40, 40, 20, 20),
    SPR(QMark_Blu, ButtonTex, 126, 204, 40, 40, 20, 20),
    SPR(QMark_BluLit, ButtonTex, 173, 204, 40, 40, 20, 20),
    SPR(QMark_Prp, ButtonTex, 390, 206, 40, 40, 20, 20),
    SPR(QMark_PrpLit, ButtonTex, 437, 206, 40, 40, 20, 20),
    // level markers
    SPR(Compl_Green, Earth_ButtonTex, 10, 201, 42, 42),
    SPR(Compl_DarkGreen, Earth_ButtonTex, 60, 201, 42, 42),
    SPR(Compl_Blue, ButtonTex, 15, 202, 42, 42),
    SPR(Compl_DarkBlue, ButtonTex, 65, 202, 42, 42),
    SPR(Compl_Purple, ButtonTex, 280, 205, 42, 42),
    SPR(Compl_DarkPurple, ButtonTex, 330, 205, 42, 42),
    WHOLE(SprLine, Line, 512, 32),
    // board frames and windows
    WHOLE(SprFrame, Frame, 1024, 1024),
    WHOLE(Spr_Air_Frame, Air_Frame, 1024, 1024),
    WHOLE(Spr_Earth_Frame, Earth_Frame, 1024, 1024),
    WHOLE(SprFrameFilled, FrameFilled, 1024, 1024),
    WHOLE(SprDecisionWnd, DecisionWnd, 512, 512),
    WHOLE(Spr_Air_DecisionWnd, Air_DecisionWnd, 512, 512),
    WHOLE(Spr_Earth_DecisionWnd, Earth_DecisionWnd, 512, 512),
    WHOLE(SprGenericWnd, GenericWnd, 512, 512),
    WHOLE(SprGenericWnd_Air, GenericWnd_Air, 512, 512),
    WHOLE(SprGenericWnd_Earth, GenericWnd_Earth, 512, 512),
    WHOLE(SProfileBck, ProfileBck, 128, 128),
    {&SprSelectionSquare, "SprSelectionSquare", nullptr, 0, 0, 0, 0, 0, 0, BLEND_ALPHABLEND},
    WHOLE(SprStoryWnd, StoryGUI, 1024, 256),
    WHOLE(SprStoryWnd_Air, StoryGUI_Air, 1024, 256),
    WHOLE(SprStoryWnd_Earth, StoryGUI_Earth, 1024, 256),
    // bars
    SPR(Bar_Empty, Bars, 1, 66, 480, 60),
    SPR(Bar_Step, Bars, 1, 127, 480, 60),
    SPR(Bar_Time, Bars, 1, 188, 480, 60),
    SPR(Bar_BlueBonus, Bars, 1, 247, 480, 60),
    SPR(Air_Bar_Empty, Bars, 1, 308, 480, 51),
    SPR(Air_Bar_Step, Bars, 1, 359, 480, 51),
    SPR(Air_Bar_Time, Bars, 1, 410, 480, 51),
    SPR(Air_Bar_PurpleBonus, Bars, 1, 461, 480, 51),
    SPR(Earth_Bar_Empty, Earth_Bars, 1, 66, 481, 61),
    SPR(Earth_Bar_Step, Earth_Bars, 1, 127, 481, 61),
    SPR(Earth_Bar_Time, Earth_Bars, 1, 188, 481, 61),
    SPR(Earth_Bar_GreenBonus, Earth_Bars, 1, 250, 481, 61),
    // flares
    SPR(Bar_FlareGreen, Bars, 1, 1, 64, 64, 32, 32),
    SPR(Bar_FlareBlue, Bars, 66, 1, 64, 64, 32, 32),
    SPR(Bar_FlarePurple, Bars, 131, 1, 64, 64, 32, 32),
    SPR(Bar_FlareRed, Bars, 196, 1, 64, 64, 32, 32),
};

// --- trophies (pack 5): 128 x 128 pictures on a 129-texel pitch ---
#define TROPHY(h, tex, c, r) SPR(h, tex, 1 + 129 * (c), 1 + 129 * (r), 128, 128)
// Each of the two sheets holds eight pictures in a grid of three columns, the last row having two.
const TexRow TrophyTextures[] = {
    TEX(Trophies_0, "Trophies\\trophies_0.png"),
    TEX(Trophies_1, "Trophies\\trophies_1.png"),
};
// TROPHY takes a column and a row, both counted from 0. T_Combo_10 at 1, 1 starts at 1 + 129 = 130
// on both axes and covers texels 130 to 257; the next column starts at 259, which leaves one texel
// between neighbours. The combo pictures are stored in the order 5, 10, 3, so T_Combo_3 is in the
// last column.
const SprRow TrophySprites[] = {
    TROPHY(T_Arcade_0, Trophies_0, 0, 0),
    TROPHY(T_Arcade_1, Trophies_0, 1, 0),
    TROPHY(T_Arcade_2, Trophies_0, 2, 0),
    TROPHY(T_Combo_5, Trophies_0, 0, 1),
    TROPHY(T_Combo_10, Trophies_0, 1, 1),
    TROPHY(T_Combo_3, Trophies_0, 2, 1),
    TROPHY(EmptyTrophy, Trophies_0, 0, 2),
    TROPHY(T_Relaxed, Trophies_0, 1, 2),
    TROPHY(T_Puzzle_0, Trophies_1, 0, 0),
    TROPHY(T_Puzzle_1, Trophies_1, 1, 0),
    TROPHY(T_Puzzle_2, Trophies_1, 2, 0),
    TROPHY(T_Story_0, Trophies_1, 0, 1),
    TROPHY(T_Story_1, Trophies_1, 1, 1),
    TROPHY(T_Story_2, Trophies_1, 2, 1),
    TROPHY(T_Story_3, Trophies_1, 0, 2),
    TROPHY(T_Story_4, Trophies_1, 1, 2),
};

// --- backdrops (pack 8), the trophy shelves among them ---
const TexRow BackdropTextures[] = {
    TEX(GateBck_1, "Backdrops\\Gate\\Gate_1.png"),
    TEX(GateBck_2, "Backdrops\\Gate\\Gate_2.png"),
    TEX(NatureStreaks1, "Backdrops\\Gate\\Streak1.png"),
    TEX(NatureStreaks2, "Backdrops\\Gate\\Streak2.png"),
    TEX(NatureStreaks3, "Backdrops\\Gate\\Streak3.png"),
    TEX(NatureStreaks4, "Backdrops\\Gate\\Streak4.png"),
    TEX(IceWorld1, "Backdrops\\IceWorld\\IceWorld_1.jpg"),
    TEX(IceWorld2, "Backdrops\\IceWorld\\IceWorld_2.jpg"),
    TEX(IceBridge, "Backdrops\\IceWorld\\Bridge.png"),
    TEX(Shelves, "Trophies\\Shelves.jpg"),
    TEX(RuneStone1, "Backdrops\\RuneStone\\RuneStone_1.jpg"),
    TEX(RuneStone2, "Backdrops\\RuneStone\\RuneStone_2.jpg"),
    TEX(Icecave1, "Backdrops\\Icecave\\icecave_1.png"),
    TEX(Icecave2, "Backdrops\\Icecave\\icecave_2.png"),
    TEX(IceArchives1, "Backdrops\\IceArchives\\IceArchives_1.jpg"),
    TEX(IceArchives2, "Backdrops\\IceArchives\\IceArchives_2.jpg"),
    TEX(AirEntrance1, "Backdrops\\AirEntrance\\AirEntrance_1.jpg"),
    TEX(AirEntrance2, "Backdrops\\AirEntrance\\AirEntrance_2.jpg"),
    TEX(AirGate1, "Backdrops\\AirGate\\AirGate_1.jpg"),
    TEX(AirGate2, "Backdrops\\AirGate\\AirGate_2.jpg"),
    TEX(AirHall1, "Backdrops\\AirHall\\AirHall_1.jpg"),
    TEX(AirHall2, "Backdrops\\AirHall\\AirHall_2.jpg"),
    TEX(AirArchives1, "Backdrops\\AirArchives\\AirArchives_1.jpg"),
    TEX(AirArchives2, "Backdrops\\AirArchives\\AirArchives_2.jpg"),
    TEX(ForestGate1, "Backdrops\\ForestGate\\ForestGate1.jpg"),
    TEX(ForestGate2, "Backdrops\\ForestGate\\ForestGate2.jpg"),
    TEX(Clearing1, "Backdrops\\Clearing\\Clearing1.jpg"),
    TEX(Clearing2, "Backdrops\\Clearing\\Clearing2.jpg"),
    TEX(MountainGate1, "Backdrops\\MountainGate\\MountainGate1.jpg"),
    TEX(MountainGate2, "Backdrops\\MountainGate\\MountainGate2.jpg"),
    TEX(ForestFinal1, "Backdrops\\ForestFinal\\ForestFinal_1.jpg"),
    TEX(ForestFinal2, "Backdrops\\ForestFinal\\ForestFinal_2.jpg"),
    TEX(ForestCliff, "Backdrops\\ForestFinal\\Cliff.png"),
    TEX(StoneGrnd, "Backdrops\\ForestFinal\\Stone.jpg"),
};
// The backdrop rows each show a whole texture, but the two glows at the end are cut from
// Earth_Bars. This table can therefore be used only after InterfaceTextures has been loaded, not
// just after BackdropTextures.
const SprRow BackdropSprites[] = {
    WHOLE(SIceBridge, IceBridge, 512, 512),
    WHOLE(SShelves, Shelves, 1024, 1024),
    WHOLE(SGateBck_1, GateBck_1, 1024, 1024),
    WHOLE(SGateBck_2, GateBck_2, 1024, 1024),
    WHOLE(SIceWorld1, IceWorld1, 1024, 1024),
    WHOLE(SIceWorld2, IceWorld2, 1024, 1024),
    WHOLE(SRuneStone_1, RuneStone1, 1024, 1024),
    WHOLE(SRuneStone_2, RuneStone2, 1024, 1024),
    WHOLE(SIcecave1, Icecave1, 1024, 1024),
    WHOLE(SIcecave2, Icecave2, 1024, 1024),
    WHOLE(SIceArchives1, IceArchives1, 1024, 1024),
    WHOLE(SIceArchives2, IceArchives2, 1024, 1024),
    WHOLE(SAirEntrance_1, AirEntrance1, 1024, 1024),
    WHOLE(SAirEntrance_2, AirEntrance2, 1024, 1024),
    WHOLE(SAirGate1, AirGate1, 1024, 1024),
    WHOLE(SAirGate2, AirGate2, 1024, 1024),
    WHOLE(SAirHall1, AirHall1, 1024, 1024),
    WHOLE(SAirHall2, AirHall2, 1024, 1024),
    WHOLE(SAirchives_1, AirArchives1, 1024, 1024),
    WHOLE(SAirchives_2, AirArchives2, 1024, 1024),
    WHOLE(SForestGate_1, ForestGate1, 1024, 1024),
    WHOLE(SForestGate_2, ForestGate2, 1024, 1024),
    WHOLE(SClearing_1, Clearing1, 1024, 1024),
    WHOLE(SClearing_2, Clearing2, 1024, 1024),
    WHOLE(SMountainGate_1, MountainGate1, 1024, 1024),
    WHOLE(SMountainGate_2, MountainGate2, 1024, 1024),
    WHOLE(SForestFinal_1, ForestFinal1, 1024, 1024),
    WHOLE(SForestFinal_2, ForestFinal2, 1024, 1024),
    WHOLE(SNatureStreaks1, NatureStreaks1, 256, 256),
    WHOLE(SNatureStreaks2, NatureStreaks2, 256, 256),
    WHOLE(SNatureStreaks3, NatureStreaks3, 256, 256),
    WHOLE(SNatureStreaks4, NatureStreaks4, 256, 256),
    WHOLE(SCliff, ForestCliff, 1024, 1024),
    WHOLE(SStoneGrnd, StoneGrnd, 1024, 1024),
    // the two glows, cut from the Earth bars atlas and drawn additive
    SPR(SGateLight, Earth_Bars, 20, 332, 166, 166, 83, 83, BLEND_ALPHAADD),
    SPR(IceGlow, Earth_Bars, 202, 343, 128, 128, 64, 64, BLEND_ALPHAADD),
};

// --- board (pack 7): 64 x 64 cells on a 65-texel pitch, hot spot at the centre ---
#define CELL(h, c, r) SPR(h, ElementTex, 1 + 65 * (c), 1 + 65 * (r), 64, 64, 32, 32)
// The board needs a single atlas. It serves both the rows in TileSprites and the element sprites
// that LoadGameAssets cuts in a loop.
const TexRow BoardTextures[] = {
    TEX(ElementTex, "Elements\\elements.png"),
};
// CELL turns a column and a row into texels: BckTile at 5, 4 starts at 1 + 65 * 5 = 326 and 1 + 65
// * 4 = 261. The hot spot of 32, 32 means that a tile is placed by its centre, the same as the
// element sprites drawn with it.
const SprRow TileSprites[] = {
    CELL(BckTile, 5, 4),
    CELL(FrozenTile, 0, 1),
    CELL(Tile, 5, 1),
};
// Atlas cell (column, row) of element slots 1 to 31.
const int ElementCells[32][2] = {
    {-1, -1}, {1, 0}, {0, 2}, {3, 2}, {5, 0}, {6, 0}, {4, 0}, {3, 3}, {1, 2}, {0, 0}, {2, 0},
    {2, 2},   {3, 0}, {3, 1}, {1, 1}, {2, 1}, {6, 2}, {0, 3}, {2, 3}, {1, 3}, {5, 3}, {6, 3},
    {0, 4},   {5, 2}, {6, 1}, {1, 4}, {4, 1}, {4, 2}, {2, 4}, {3, 4}, {4, 3}, {4, 4},
};

// --- particles (pack 6): the atlas, then one strip per animation ---
const TexRow ParticleTextures[] = {
    TEX(Particles, "Particles\\particles.png"),
    TEX(FireTex, "Particles\\Fire.png"),
    TEX(FlareGFX, "Particles\\Flare.png"),
    TEX(GateEffect, "Particles\\GateEffect.png"),
    TEX(FireBookGFX, "Particles\\FireBook.png"),
    TEX(Explo_Ice, "Particles\\Explo_Ice.png"),
    TEX(Explo_Air, "Particles\\Explo_Air.png"),
    TEX(Explo_Earth, "Particles\\Explo_Earth.png"),
    TEX(Explo_Bomb, "Particles\\Explo_Bomb.png"),
    TEX(Lightning, "Particles\\Lightning.png"),
    TEX(Electricity_Horz, "Particles\\Electricity_Horz.png"),
    TEX(Electricity_Vert, "Particles\\Electricity_Vert.png"),
    TEX(Frozen_Created, "Particles\\FrozenCreated.png"),
};
// Same shape as SPR, but the list must be complete. AnimRow has no defaults, and a field left off
// the end would quietly become zero instead of causing an error.
#define ANIM(h, tex, ...) {&h, #h, &tex, __VA_ARGS__}
// The hot spot is half the frame size in each row, so an animation is placed by its centre. Frames
// divided by Fps gives the length of one pass: P_Explo_Bomb has 30 frames at 60 per second and
// lasts half a second. The HGEANIM_FWD rows run once and start stopped; of the looping ones,
// P_FireBookGFX also starts stopped.
const AnimRow Animations[] = {
    ANIM(P_FireAnim, FireTex, 64, 30, 128, 128, 64, 64, HGEANIM_LOOP, true, BLEND_ALPHAADD),
    ANIM(P_FlareGFX, FlareGFX, 64, 30, 128, 128, 64, 64, HGEANIM_LOOP, true, BLEND_ALPHABLEND),
    ANIM(P_GateEffect, GateEffect, 16, 30, 256, 256, 128, 128, HGEANIM_LOOP, true, BLEND_ALPHABLEND),
    ANIM(P_FireBookGFX, FireBookGFX, 64, 25, 128, 128, 64, 64, HGEANIM_LOOP, false, BLEND_ALPHABLEND),
    ANIM(P_Explo_Ice, Explo_Ice, 43, 60, 96, 96, 48, 48, HGEANIM_FWD, false, BLEND_ALPHABLEND),
    ANIM(P_Explo_Air, Explo_Air, 40, 60, 96, 96, 48, 48, HGEANIM_FWD, false, BLEND_ALPHABLEND),
    ANIM(P_Explo_Earth, Explo_Earth, 43, 60, 96, 96, 48, 48, HGEANIM_FWD, false, BLEND_ALPHABLEND),
    ANIM(P_Explo_Bomb, Explo_Bomb, 30, 60, 128, 128, 64, 64, HGEANIM_FWD, false, BLEND_ALPHABLEND),
    ANIM(P_Lightning, Lightning, 64, 60, 64, 64, 32, 32, HGEANIM_LOOP, true, BLEND_ALPHABLEND),
    ANIM(P_Electricity_Horz, Electricity_Horz, 16, 30, 512, 128, 256, 64, HGEANIM_LOOP, true, BLEND_ALPHABLEND),
    ANIM(P_Electricity_Vert, Electricity_Vert, 16, 30, 128, 512, 64, 256, HGEANIM_LOOP, true, BLEND_ALPHABLEND),
    ANIM(P_Frozen_Created, Frozen_Created, 32, 60, 128, 128, 64, 64, HGEANIM_FWD, false, BLEND_ALPHABLEND),
};
// These are the still particle pictures, cut from the shared atlas. Each row names its blend mode,
// since the glowing ones are added to the background and the others are blended over it. The hot
// spot is half the width on both axes.
const SprRow ParticleSprites[] = {
    SPR(P_Title, Particles, 1, 1, 128, 128, 64, 64, BLEND_ALPHABLEND),
    SPR(P_Nature, Particles, 130, 34, 32, 32, 16, 16, BLEND_ALPHABLEND),
    SPR(P_Hint, Particles, 1, 163, 32, 32, 16, 16, BLEND_ALPHAADD),
    SPR(P_Sel, Particles, 34, 130, 32, 32, 16, 16, BLEND_ALPHAADD),
    SPR(P_Sel2, Particles, 34, 163, 32, 32, 16, 16, BLEND_ALPHAADD),
    SPR(P_Explo, Particles, 163, 34, 64, 64, 32, 32, BLEND_ALPHAADD),
    SPR(P_Spark, Particles, 163, 1, 32, 32, 16, 16, BLEND_ALPHABLEND),
    SPR(P_Red, Particles, 1, 130, 32, 32, 16, 16, BLEND_ALPHAADD),
    SPR(P_Yellow, Particles, 67, 130, 32, 32, 16, 16, BLEND_ALPHAADD),
    SPR(P_Snow, Particles, 67, 163, 96, 93, 48, 48, BLEND_ALPHABLEND),
};

// --- tutorials (pack 4) ---
const TexRow TutorialTextures[] = {
    TEX(TexT_00, "Tutorials\\Tut_00.png"),
    TEX(TexT_01, "Tutorials\\Tut_01a.png"),
    TEX(TexT_01_2, "Tutorials\\Tut_01b.png"),
    TEX(TexT_01_3, "Tutorials\\Tut_01c.png"),
    TEX(TexT_02, "Tutorials\\Tut_02a.png"),
    TEX(TexT_02_2, "Tutorials\\Tut_02b.png"),
    TEX(TexT_02_3, "Tutorials\\Tut_02c.png"),
    TEX(TexT_03, "Tutorials\\Tut_03.png"),
    TEX(TexT_04, "Tutorials\\Tut_04.png"),
    TEX(TexT_05, "Tutorials\\Tut_05.png"),
    TEX(TexT_06, "Tutorials\\Tut_06.png"),
    TEX(TexT_07, "Tutorials\\Tut_07.png"),
    TEX(TexT_08, "Tutorials\\Tut_08.png"),
    TEX(TexT_09, "Tutorials\\Tut_09.png"),
    TEX(TexT_10, "Tutorials\\Tut_10.png"),
    TEX(TexT_11, "Tutorials\\Tut_11.png"),
    TEX(TexT_12, "Tutorials\\Tut_12.png"),
    TEX(TexT_13, "Tutorials\\Tut_13.png"),
    TEX(TexT_14, "Tutorials\\Tut_14.png"),
    TEX(TexT_15, "Tutorials\\Tut_15.png"),
    TEX(TexT_16, "Tutorials\\Tut_16.png"),
    TEX(TexT_17, "Tutorials\\Tut_17.png"),
};
// One whole texture per picture. The names number the variants differently: the texture ending in
// _2 belongs to the sprite ending in b, and _3 to c, as with TexT_01_2 and Tut_01b.
const SprRow TutorialSprites[] = {
    WHOLE(Tut_00, TexT_00, 256, 256),
    WHOLE(Tut_01a, TexT_01, 256, 256),
    WHOLE(Tut_01b, TexT_01_2, 256, 256),
    WHOLE(Tut_01c, TexT_01_3, 256, 256),
    WHOLE(Tut_02a, TexT_02, 256, 256),
    WHOLE(Tut_02b, TexT_02_2, 256, 256),
    WHOLE(Tut_02c, TexT_02_3, 256, 256),
    WHOLE(Tut_03, TexT_03, 256, 256),
    WHOLE(Tut_04, TexT_04, 256, 256),
    WHOLE(Tut_05, TexT_05, 256, 256),
    WHOLE(Tut_06, TexT_06, 256, 256),
    WHOLE(Tut_07, TexT_07, 256, 256),
    WHOLE(Tut_08, TexT_08, 256, 256),
    WHOLE(Tut_09, TexT_09, 256, 256),
    WHOLE(Tut_10, TexT_10, 256, 256),
    WHOLE(Tut_11, TexT_11, 256, 256),
    WHOLE(Tut_12, TexT_12, 256, 256),
    WHOLE(Tut_13, TexT_13, 256, 256),
    WHOLE(Tut_14, TexT_14, 256, 256),
    WHOLE(Tut_15, TexT_15, 256, 256),
    WHOLE(Tut_16, TexT_16, 256, 256),
    WHOLE(Tut_17, TexT_17, 256, 256),
};

// A table of one row lets the loading sprite go through the same create, delete and list functions
// as the others. Its texture has no TexRow, so loading, listing and freeing that one are written
// out by hand.
const SprRow LoadingSprite[] = {
    WHOLE(S_LoadScrn, Tex_LoadScrn, 1024, 1024),
};

// The board-outline pieces: names and files built once.
const char* const FrameThemes[3] = {"Earth", "Ice", "Air"};
// The order of both arrays fixes the meaning of an outline index and must match the Outline
// numbers in ThemeRows. The strings are also parts of file paths, so they cannot be reworded
// freely. The theme order here, Earth, Ice, Air, differs from the theme numbers, where 1 is Ice, 2
// is Air and 3 is Earth.
const char* const FramePieces[8] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight",
                                    "Left", "Right", "Top", "Bottom"};

// Array elements such as FrameSpr[5] cannot get their names from the # operator, so the names are
// built as strings. They are kept in one lasting object because the listings take c_str() pointers
// from them, and those must stay valid after the listing function has returned.
struct IndexedNames {
    std::array<std::string, 24> FrameTexName, FrameFile, FrameSprName;
    std::array<std::string, 48> ElementName;
    // Runs once, from the first call of Names, and the strings are not changed afterwards.
    IndexedNames()
    {
        // Dividing by 8 picks the theme folder and the remainder picks the piece. For i = 13 that
        // is 13 / 8 = 1, Ice, and 13 % 8 = 5, Right, so the file is Frame_Right.png in the Ice
        // folder and the names are FrameElements[13] and FrameSpr[13].
        for (int i = 0; i < 24; i++) {
            FrameTexName[i] = "FrameElements[" + std::to_string(i) + "]";
            FrameSprName[i] = "FrameSpr[" + std::to_string(i) + "]";
            FrameFile[i] = std::string("GUI\\Frames\\") + FrameThemes[i / 8] + "\\Frame_" + FramePieces[i % 8] + ".png";
        }
        // Names are made for the 48 slots of ElementSpr, although ListCatalogue uses just 1 to 31.
        // The index thus matches the slot number with no offset.
        for (int i = 0; i < 48; i++)
            ElementName[i] = "ElementSpr[" + std::to_string(i) + "]";
    }
};
// The object is a local static, built on the first call and kept until the program ends. Callers
// may hold on to pointers into its strings for that long.
const IndexedNames& Names()
{
    static const IndexedNames names;
    return names;
}

// ------------------------------------------------------------ creation

HTEXTURE LoadTexture(const char* file)
{
    // The size 0 tells HGE that the first argument is a file name and not a block of memory, and
    // false asks for no mipmaps. HGE looks for the name in the attached packs, so the pack has to
    // be attached before this call. The result is 0 when the load fails.
    return hge->Texture_Load(file, 0, false);
}

// Taking the table as an array reference lets the compiler supply N, so no row count has to be
// kept in step when rows are added. The same pattern serves the other table functions.
template <size_t N> void LoadTextures(const TexRow (&rows)[N])
{
    // The old value of a handle is overwritten without being freed, so the table's textures must
    // not be loaded at this point. A failed load puts 0 in the handle and the loop goes on with
    // the next row.
    for (const TexRow& row : rows)
        *row.Handle = LoadTexture(row.File);
}

// Makes one sprite per row with new and hands it over to the global handle, which owns it until
// DeleteSprites runs. As with textures, an old pointer is overwritten and not deleted, so a table
// must be released before it is created again.
template <size_t N> void CreateSprites(const SprRow (&rows)[N])
{
    for (const SprRow& row : rows) {
        // The texture variable is read here, through the pointer in the row. If its group has not
        // been loaded yet, the sprite is built with 0 and will not pick up the texture later.
        hgeSprite* spr = new hgeSprite(row.Tex ? *row.Tex : 0, row.X, row.Y, row.W, row.H);
        // The hgeSprite constructor has no parameters for the hot spot and the blend mode, so both
        // are set afterwards, including for rows that rely on the defaults.
        spr->SetHotSpot(row.HotX, row.HotY);
        spr->SetBlendMode(row.Blend);
        *row.Handle = spr;
    }
}

// Counterpart of CreateSprites. It deletes only the sprite objects; an hgeSprite does not own its
// texture, which is why FreeTextures is a separate step that comes later.
template <size_t N> void DeleteSprites(const SprRow (&rows)[N])
{
    for (const SprRow& row : rows) {
        // Deleting a null pointer does nothing, and the handle is reset straight after, so this
        // also works on a table that was never created or has already been released.
        delete *row.Handle;
        *row.Handle = nullptr;
    }
}

// Counterpart of LoadTextures, to be called once no sprite or animation that uses these textures
// is going to be drawn again.
template <size_t N> void FreeTextures(const TexRow (&rows)[N])
{
    for (const TexRow& row : rows) {
        // A 0 means that the texture was not loaded, failed to load or was freed before, and it is
        // skipped. Writing 0 back keeps a second call from freeing the same texture twice.
        if (*row.Handle)
            hge->Texture_Free(*row.Handle);
        *row.Handle = 0;
    }
}

// Appends to the list and does not clear it, so that several tables can be joined in one result.
template <size_t N> void ListSprites(const SprRow (&rows)[N], std::vector<CatalogueEntry>& out)
{
    // The last member of an entry is for an animation and stays null for sprites; ListCatalogue
    // does the opposite for animations. The handle is read at the time of the call, so before
    // loading the entry has its name and a null sprite.
    for (const SprRow& row : rows)
        out.push_back({row.Name, *row.Handle, nullptr});
}

// Appends name, file and current handle of each row. A texture that is not loaded is still listed,
// with the handle 0.
template <size_t N> void ListTextureRows(const TexRow (&rows)[N], std::vector<TextureEntry>& out)
{
    for (const TexRow& row : rows)
        out.push_back({row.Name, row.File, *row.Handle});
}

} // namespace

// ------------------------------------------------------------ the loading sequence

void LoadPreLoadingData()
{
    // Pack 0 is attached here alone, so the loading picture can appear without waiting for the
    // other packs. LoadGameAssets relies on this and begins with pack 1.
    hge->Resource_AttachPack(PackageTable[0].File, PackageTable[0].Password);
    // The texture must come before the sprite, because the row in LoadingSprite reads Tex_LoadScrn
    // when the sprite is made.
    Tex_LoadScrn = LoadTexture("LoadingScrn.png");
    CreateSprites(LoadingSprite);
}

// Loads everything apart from the loading picture in one blocking run. LoadPreLoadingData should
// come first, since pack 0 is not attached here. To load a second time, call FreeGameAssets before
// it, as the handles are overwritten without being released.
void LoadGameAssets()
{
    // The packs are attached in full before the first file is read, so the groups below do not
    // depend on the order of the package table.
    for (int i = 1; i < PackageCount; i++) {
        // The line is logged before the pack is attached, so if the program stops at a pack, the
        // last line in the log tells which one it was.
        hge->System_Log(PackageTable[i].LogLine);
        hge->Resource_AttachPack(PackageTable[i].File, PackageTable[i].Password);
    }

    // From here each group loads its textures first and then cuts its sprites. Swapping the two
    // calls would build sprites on a texture handle of 0.
    LoadTextures(LogoTextures);
    CreateSprites(LogoSprites);

    LoadTextures(CharacterTextures);
    CreateSprites(CharacterSprites);

    // No sprites are cut at this point. The rows that use these three textures are in
    // InterfaceSprites, which also needs textures loaded further down.
    LoadTextures(CursorButtonTextures);

    // The false asks for no mipmaps. Each font brings in its own picture, so nothing from the
    // texture tables is needed for it.
    for (const FontRow& row : FontRows)
        *row.Handle = new hgeFont(row.File, false);

    LoadTextures(InterfaceTextures);
    // The outline textures are loaded in a loop because their file names are put together by
    // Names. The position i must be the same here, in FrameSpr and in the listings.
    for (int i = 0; i < 24; i++)
        FrameElements[i] = LoadTexture(Names().FrameFile[i].c_str());
    // Each piece is a whole 64 x 64 texture. The hot spot and blend mode are left as hgeSprite
    // sets them, so a piece is placed by its top left corner.
    for (int i = 0; i < 24; i++)
        FrameSpr[i] = new hgeSprite(FrameElements[i], 0, 0, 64, 64);
    // This has to stay above the next call, because the power-up icons are part of
    // InterfaceSprites.
    LoadTextures(PowerupTextures);
    CreateSprites(InterfaceSprites);

    LoadTextures(TrophyTextures);
    CreateSprites(TrophySprites);

    LoadTextures(BackdropTextures);
    // Besides the backdrop textures this needs Earth_Bars, loaded with the interface group above.
    // Moving the backdrops ahead of the interface would leave the two glows without a texture.
    CreateSprites(BackdropSprites);

    LoadTextures(BoardTextures);
    CreateSprites(TileSprites);
    // Starts at 1 because slot 0 has the cell -1, -1, which would give the position 1 - 65 = -64.
    // Slot 8, for example, has the cell 1, 2 and is cut at 66, 131. Adding an element means
    // extending ElementCells as well as the limit 31 here and in ListCatalogue.
    for (int k = 1; k <= 31; k++) {
        const int c = ElementCells[k][0], r = ElementCells[k][1];
        ElementSpr[k] = new hgeSprite(ElementTex, float(1 + 65 * c), float(1 + 65 * r), 64, 64);
    }
    // Runs over the whole array and not just to 31. The null test skips the slots that were not
    // filled, and the centre hot spot matches the one that CELL gives the tiles.
    for (int k = 1; k < 48; k++)
        if (ElementSpr[k])
            ElementSpr[k]->SetHotSpot(32, 32);

    LoadTextures(ParticleTextures);
    // Animations are built by hand here because AnimRow carries more than a sprite row does. The
    // textures must be loaded by now, as hgeAnimation uses the texture's width to find where the
    // later frames lie.
    for (const AnimRow& row : Animations) {
        hgeAnimation* anim = new hgeAnimation(*row.Tex, row.Frames, row.Fps, 0, 0, row.W, row.H);
        anim->SetHotSpot(row.HotX, row.HotY);
        // The mode is set before Play because Play picks the frame to start from according to the
        // mode.
        anim->SetMode(row.Mode);
        anim->SetBlendMode(row.Blend);
        // Animations with Playing false stay stopped until other code calls Play on them. That
        // suits the one-shot effects, which would otherwise run out before they are first needed.
        if (row.Playing)
            anim->Play();
        *row.Handle = anim;
    }
    CreateSprites(ParticleSprites);

    LoadTextures(TutorialTextures);
    CreateSprites(TutorialSprites);
}

// Releases in the reverse sense of loading: first the objects that refer to textures, then the
// textures, then the packs. HGE must still be running, since freeing textures and deleting fonts
// call into it. Handles are set back to 0 or null, so a second call finds nothing to delete.
void FreeGameAssets()
{
    // The loop variable is a reference to the pointer, so that the array slot itself is reset.
    // Unused slots are null and deleting them has no effect. A plain copy of the pointer would
    // leave the array pointing at deleted sprites.
    for (hgeSprite*& spr : ElementSpr) {
        delete spr;
        spr = nullptr;
    }
    DeleteSprites(LogoSprites);
    DeleteSprites(CharacterSprites);
    DeleteSprites(InterfaceSprites);
    // The outline pieces have no sprite table, so they need their own loop, as do the element
    // sprites above.
    for (hgeSprite*& spr : FrameSpr) {
        delete spr;
        spr = nullptr;
    }
    DeleteSprites(TrophySprites);
    DeleteSprites(BackdropSprites);
    DeleteSprites(TileSprites);
    DeleteSprites(ParticleSprites);
    DeleteSprites(TutorialSprites);
    // The loading sprite goes too, although LoadPreLoadingData made it. Reloading therefore has to
    // begin with that function.
    DeleteSprites(LoadingSprite);
    // The handles are typed hgeAnimation and kept apart from the sprites, so each object is
    // deleted through its own type.
    for (const AnimRow& row : Animations) {
        delete *row.Handle;
        *row.Handle = nullptr;
    }
    // Deleting a font also frees the texture it loaded for itself, which is why no font picture
    // turns up in the texture calls below.
    for (const FontRow& row : FontRows) {
        delete *row.Handle;
        *row.Handle = nullptr;
    }

    // By now no sprite or animation from the catalogue is left that could refer to one of these
    // textures. Handles copied elsewhere, such as a ThemeParts taken earlier, are no longer valid.
    FreeTextures(LogoTextures);
    FreeTextures(CharacterTextures);
    FreeTextures(CursorButtonTextures);
    FreeTextures(InterfaceTextures);
    // Same test and reset as in FreeTextures, written out because the outline textures are in an
    // array and not in a table of rows.
    for (HTEXTURE& tex : FrameElements) {
        if (tex)
            hge->Texture_Free(tex);
        tex = 0;
    }
    FreeTextures(PowerupTextures);
    FreeTextures(TrophyTextures);
    FreeTextures(BackdropTextures);
    FreeTextures(BoardTextures);
    FreeTextures(ParticleTextures);
    FreeTextures(TutorialTextures);
    // The loading texture is handled separately because it has no TexRow.
    if (Tex_LoadScrn)
        hge->Texture_Free(Tex_LoadScrn);
    Tex_LoadScrn = 0;

    // This comes last and also removes pack 0. Loaded textures do not need their pack any longer,
    // but a later load has to attach the packs again, starting with LoadPreLoadingData.
    hge->Resource_RemoveAllPacks();
}

// ------------------------------------------------------------ listings

std::vector<CatalogueEntry> ListCatalogue()
{
    // The list is a snapshot: it holds the handles as they are now. After a release or a reload a
    // fresh list is needed, because the old pointers are not updated.
    std::vector<CatalogueEntry> out;
    ListSprites(LoadingSprite, out);
    ListSprites(LogoSprites, out);
    ListSprites(CharacterSprites, out);
    // The outline pieces come before the other interface sprites. Their names are pointers into
    // the lasting strings of Names, so they do not dangle when this function returns.
    for (int i = 0; i < 24; i++)
        out.push_back({Names().FrameSprName[i].c_str(), FrameSpr[i], nullptr});
    ListSprites(InterfaceSprites, out);
    ListSprites(TrophySprites, out);
    ListSprites(BackdropSprites, out);
    ListSprites(TileSprites, out);
    // Lists the slots that LoadGameAssets fills. The range must be kept the same as in its element
    // loop, or the list would miss elements or show empty ones.
    for (int k = 1; k <= 31; k++)
        out.push_back({Names().ElementName[k].c_str(), ElementSpr[k], nullptr});
    // An animation entry has a null sprite and its pointer in the last member, so a reader of the
    // list can tell the two kinds apart once the assets are loaded.
    for (const AnimRow& row : Animations)
        out.push_back({row.Name, nullptr, *row.Handle});
    ListSprites(ParticleSprites, out);
    ListSprites(TutorialSprites, out);
    return out;
}

std::vector<TextureEntry> ListTextures()
{
    std::vector<TextureEntry> out;
    // This texture has no row, so its name and file are repeated by hand. If the picture is
    // renamed, the call in LoadPreLoadingData must change as well.
    out.push_back({"Tex_LoadScrn", "LoadingScrn.png", Tex_LoadScrn});
    // The textures are listed in the order in which they are loaded. A new texture table has to be
    // added in three places: here, in LoadGameAssets and in FreeGameAssets.
    ListTextureRows(LogoTextures, out);
    ListTextureRows(CharacterTextures, out);
    ListTextureRows(CursorButtonTextures, out);
    ListTextureRows(InterfaceTextures, out);
    // The outline textures sit between the interface and the power-up tables, as they do in the
    // loading sequence.
    for (int i = 0; i < 24; i++)
        out.push_back({Names().FrameTexName[i].c_str(), Names().FrameFile[i].c_str(), FrameElements[i]});
    ListTextureRows(PowerupTextures, out);
    ListTextureRows(TrophyTextures, out);
    ListTextureRows(BackdropTextures, out);
    ListTextureRows(BoardTextures, out);
    ListTextureRows(ParticleTextures, out);
    ListTextureRows(TutorialTextures, out);
    return out;
}

std::vector<FontEntry> ListFonts()
{
    // Before loading, and again after FreeGameAssets, the entries have their names and files but a
    // null font.
    std::vector<FontEntry> out;
    for (const FontRow& row : FontRows)
        out.push_back({row.Name, row.File, *row.Handle});
    return out;
}

namespace {

// One theme's members as the addresses of the catalogue's handles (which are
// null until loading), with the theme's own placements and colours.
struct ThemeRow {
    // The double pointers let this table be set up before loading: it holds where each handle
    // lives, and ThemePartsOf looks up what the handle contains at the time.
    hgeSprite **Cursor, **CursorDiamond;
    float DiamondDX, DiamondDY, DiamondScaleX, DiamondScaleY;
    bool DiamondUnderArrow;
    hgeSprite** StopWatch;
    hgeSprite **BtnIdle, **BtnHover, **BtnPressed;
    // Colours, offsets and scales are plain values and do not depend on loading. They are copied
    // to the result as they stand.
    hgeColorRGB CaptionIdle, CaptionPointed;
    float CaptionDY;
    hgeSprite **HelpBtn, **HelpBtnLit, **LevelMarker, **LevelMarkerDone;
    hgeSprite **BarEmpty, **BarStep, **BarTime, **BarBonus;
    hgeSprite **BoardFrame, **DecisionWnd, **GenericWnd, **StoryWnd;
    int Outline; // the theme's set of outline pieces: Earth 0, Ice 1, Air 2
    int RockSlot, BombSlot;
};

// The order is that of the theme numbers: row 0 is theme 1, Ice, then Air, then Earth. Rows are
// filled by position and many neighbours have the same type, so the compiler will not notice two
// swapped sprites. Take care with the buttons, which go idle, hover, pressed, and with the
// markers, where the dark one is LevelMarker and the light one LevelMarkerDone.
const ThemeRow ThemeRows[3] = {
    // Ice
    {&CurSpr, &CurDiamond, -10, -3, 0.75f, 0.74f, false, &StopWatch, &Btn_Idle, &Btn_Hover, &Btn_Pressed,
     hgeColorRGB(0.27f, 0.73f, 0.94f, 1.0f), hgeColorRGB(0.51f, 0.96f, 0.99f, 1.0f), 20, &QMark_Blu, &QMark_BluLit,
     &Compl_DarkBlue, &Compl_Blue, &Bar_Empty, &Bar_Step, &Bar_Time, &Bar_BlueBonus, &SprFrame, &SprDecisionWnd,
     &SprGenericWnd, &SprStoryWnd, 1, IceRockSlot, IceBombSlot},
    // Air
    {&Air_CurSpr, &Air_CurDiamond, 4, 5, 0.72f, 0.72f, false, &Air_StopWatch, &Air_Btn_Idle, &Air_Btn_Hover,
     &Air_Btn_Pressed, hgeColorRGB(0.71f, 0.80f, 0.82f, 1.0f), hgeColorRGB(1.0f, 1.0f, 1.0f, 1.0f), 14, &QMark_Prp,
     &QMark_PrpLit, &Compl_DarkPurple, &Compl_Purple, &Air_Bar_Empty, &Air_Bar_Step, &Air_Bar_Time,
     &Air_Bar_PurpleBonus, &Spr_Air_Frame, &Spr_Air_DecisionWnd, &SprGenericWnd_Air, &SprStoryWnd_Air, 2,
     AirRockSlot, AirBombSlot},
    // Earth: the diamond lies under the arrow
    {&Earth_CurSpr, &Earth_CurDiamond, -10, -3, 0.75f, 0.75f, true, &Earth_StopWatch, &Earth_Btn_Idle,
     &Earth_Btn_Hover, &Earth_Btn_Pressed, hgeColorRGB(0.54f, 0.33f, 0.15f, 1.0f),
     hgeColorRGB(0.84f, 0.62f, 0.33f, 1.0f), 14, &QMark_Grn, &QMark_GrnLit, &Compl_DarkGreen, &Compl_Green,
     &Earth_Bar_Empty, &Earth_Bar_Step, &Earth_Bar_Time, &Earth_Bar_GreenBonus, &Spr_Earth_Frame,
     &Spr_Earth_DecisionWnd, &SprGenericWnd_Earth, &SprStoryWnd_Earth, 0, EarthRockSlot, EarthBombSlot},
};

} // namespace

// Collects the sprites and settings of one theme in a value that the caller can keep. The sprites
// are still owned by the catalogue, so a result is good only until the next FreeGameAssets, and
// one taken before loading has null sprites.
ThemeParts ThemePartsOf(int Theme)
{
    ThemeParts t;
    // A number outside 1 to 3 is not an error: the caller gets a ThemeParts as its own declaration
    // initialises it. The test also guards the index Theme - 1 below.
    if (Theme < 1 || Theme > 3)
        return t;
    const ThemeRow& r = ThemeRows[Theme - 1];
    t.Theme = Theme;
    // The extra * reads the global handle as it is now. From here on the copy does not follow
    // later changes of that handle.
    t.Cursor = *r.Cursor, t.CursorDiamond = *r.CursorDiamond;
    t.DiamondDX = r.DiamondDX, t.DiamondDY = r.DiamondDY;
    t.DiamondScaleX = r.DiamondScaleX, t.DiamondScaleY = r.DiamondScaleY;
    t.DiamondUnderArrow = r.DiamondUnderArrow;
    t.StopWatch = *r.StopWatch;
    t.BtnIdle = *r.BtnIdle, t.BtnHover = *r.BtnHover, t.BtnPressed = *r.BtnPressed;
    t.CaptionIdle = r.CaptionIdle, t.CaptionPointed = r.CaptionPointed, t.CaptionDY = r.CaptionDY;
    t.HelpBtn = *r.HelpBtn, t.HelpBtnLit = *r.HelpBtnLit;
    t.LevelMarker = *r.LevelMarker, t.LevelMarkerDone = *r.LevelMarkerDone;
    t.BarEmpty = *r.BarEmpty, t.BarStep = *r.BarStep, t.BarTime = *r.BarTime, t.BarBonus = *r.BarBonus;
    t.BoardFrame = *r.BoardFrame, t.DecisionWnd = *r.DecisionWnd;
    t.GenericWnd = *r.GenericWnd, t.StoryWnd = *r.StoryWnd;
    // Outline selects a block of eight in FrameSpr. For Air it is 2, so piece 3 is FrameSpr[8 * 2
    // + 3] = FrameSpr[19], the bottom right corner. The pieces keep the order of FramePieces.
    for (int p = 0; p < 8; p++)
        t.FramePieces[p] = FrameSpr[8 * r.Outline + p];
    t.RockSlot = r.RockSlot, t.BombSlot = r.BombSlot;
    return t;
}

// LevelType is read on each call and nothing is cached, so the result follows a change of level at
// the next call. Outside 1 to 3 it gives the same default parts as ThemePartsOf.
ThemeParts CurrentThemeParts() { return ThemePartsOf(LevelType); }

// Writes nine pointers, three per theme. The array parameter is really a plain pointer, so the
// compiler does not check its size, and the caller must supply room for ThemedButtonCount entries.
// The buttons must be loaded, or the entries will be null.
void ThemedButtons(hgeSprite* out[ThemedButtonCount])
{
    int n = 0;
    // The position is 3 * (theme - 1) plus 0 for idle, 1 for hover and 2 for pressed, so the hover
    // button of Earth, theme 3, lands in out[7]. Adding a theme or a state here means that
    // ThemedButtonCount has to grow with it.
    for (int theme = 1; theme <= 3; theme++) {
        const ThemeParts t = ThemePartsOf(theme);
        out[n++] = t.BtnIdle;
        out[n++] = t.BtnHover;
        out[n++] = t.BtnPressed;
    }
}
