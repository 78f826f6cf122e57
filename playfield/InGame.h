// The play field: the board of 13 by 10 cells, its snapshot and undo stack,
// the spawn pool, the side-map arrays a level loads, the element and
// objective codes, the board geometry and the play field's shared globals.
//
// Every board-shaped array is indexed [column x 0..12][row y 0..9]; row 0 is
// the top row and tiles fall toward row 9. Every board scan whose result
// depends on order runs x-major: column by column, each column top to bottom.
#pragma once

#include "hge.h"
#include "particles.h"
#include "sprite.h"
#include "stringtable.h"

#include "GameFlow.h"
#include "LoadAssets.h"
#include "TutWnd.h"
#include "main.h"

#include <string>
#include <vector>

// One board cell. A swap exchanges only the tile's own fields (Element,
// AmountFallen, Alpha, PosX, PosY); everything else belongs to the cell.
struct E_Tile {
    float PosX, PosY;          // screen centre of the tile's picture; at rest the cell's home
    int Element;               // element code, 0 = empty cell
    bool MarkedForDestruction; // the tile is to explode in the next motion pass
    bool PointedAt;            // the mouse is over this cell this frame
    float ParticleDelay;       // seconds until the next spark burst of a bomb
    int ExploType;             // the running explosion (ExploKind)
    int CurrentExploFrame;
    int RequiredFrameDelay;    // rendered frames per explosion frame; BoltFrameDelay marks a bolt
    int FrameDelay;
    int ExploMaxFrame;         // frames of the explosion; 255 for bolts
    float Alpha;               // opacity of the tile picture
    int SourceID;              // index into vFallIn of the code this tile was drawn from
    bool IsFrozen;             // frost belongs to the cell
    int AmountFallen;          // cells fallen in the current fall
    bool DisabledTile;         // the cell is not part of the board
    bool Moved;                // the tile moved this frame
    bool MovedLastFrame;       // the tile moved in the previous frame
};

// The explosion a cell shows (E_Tile::ExploType).
enum ExploKind {
    exNone = 0,
    exIce = 1,
    exBomb = 2,
    exEarth = 3,
    exAir = 4,
    exBoltHorizontal = 19,
    exBoltVertical = 190,
};
// A bolt's RequiredFrameDelay: a bolt advances by its own rule.
const int BoltFrameDelay = 9876;

// A whole-board snapshot, copied by value (undo stack entry).
struct States {
    E_Tile StateElements[MaxBoardW][MaxBoardH];
};

// Element codes.
enum ElementType {
    etEmpty = 0,
    etIceBlue = 1,
    etIceYellow = 2,
    etIceOrange = 3,
    etIceRed = 4,
    etIceGreen = 5,
    etIcePurple = 6,
    etRock = 7,
    etBomb = 8,
    etIceCube = 9,
    etTreeBranch = 10,
    etEarthRed = 11,
    etEarthBlue = 12,
    etEarthPurple = 13,
    etCloud = 14,
    etEarthGreen = 15,
    etEarthYellow = 16,
    etEarthOrange = 17,
    etLightning = 19,
    etIceBall = 20,
    etAirBlue = 21,
    etAirYellow = 22,
    etAirOrange = 23,
    etAirRed = 24,
    etAirGreen = 25,
    etAirPurple = 26,
    etFireBook = 29,
    etSeventh = 30,
    etSophie = 31,
    // A lightning tile caught by a vertical lightning line; it lives only
    // until it explodes as a vertical bolt and is never drawn.
    etLightningVertical = 190,
};

// Level objectives (GM_Objective).
enum LevelObjective {
    loNone = 0,
    loArcade = 1,
    loRocksDisappear = 2,
    loSeventhDisappear = 3,
    loCoreDisappear = 4,
    loAllDisappear = 5,
    loSophieAtBottom = 6,
    loMatchTargetAmount = 7,
    loIceCleared = 8,
    loPuzzle = 9,
    loBckCleared = 10,
    loSeventhAtBottom = 11,
    loNoFireBooks = 12,
};

// The element families by theme: which codes explode and sound in the Ice,
// Air or Earth look. The values are the themes' LevelType numbers.
enum ElementFamily {
    efNone = 0,
    efIce = 1,   // the Ice colours, the rock, the ice cube, the ice ball and the Seventh
    efAir = 2,   // the Air colours (and the Air rock's slot)
    efEarth = 3, // the Earth colours, the tree branch and the lightning
};
ElementFamily FamilyOf(int code);
// The family whose look the theme's own rock takes (Ice for a level without
// a theme).
ElementFamily ThemeFamily(int theme);

// The six plain colours of a theme (LevelType 1 to 3), the start of every
// spawn pool; null for any other value.
const int ThemeColourCount = 6;
const int* ThemeColours(int theme);

// Objectives played on the tiles the level starts with: the top row is not
// refilled and the power-ups are off.
bool IsFixedTileObjective(int objective);
// Objectives whose play field shows only the To_Menu button (no Reset, no
// Undo).
bool IsOneButtonObjective(int objective);

// A play-field button: the shared button plus the click arming flag.
struct GameBtn : Btn {
    bool WasPointedAt = false;
};

// --- the board and its companions ---
extern E_Tile Elements[MaxBoardW][MaxBoardH];
extern std::vector<States> vMove;  // undo stack, one snapshot per player swap
extern std::vector<int> vFallIn;   // spawn pool of element codes

// Side-map arrays (filled from the level's maps).
extern int FrozenTiles[MaxBoardW][MaxBoardH];      // > 0: the cell starts frozen
extern int ShapeTiles[MaxBoardW][MaxBoardH];       // > 0: the cell is not part of the board
extern int Bck_TileElements[MaxBoardW][MaxBoardH]; // > 0: a background tile still to clear
extern int FreezeAnim[MaxBoardW][MaxBoardH];       // frame of a cell's freezing animation

// --- geometry (fixed once by InitInGame) ---
extern int TileSize;     // drawn tile size: 56, 46 on small screens
extern int TileSpacing;  // cell pitch: 59, 47 on small screens
extern int FallingSpeed; // sliding speed in pixels per second: 460, 560 on large screens
extern int OriginX, OriginY;
// The home of cell (x, y): the screen centre of a tile at rest.
float TileHomeX(int x);
float TileHomeY(int y);

// --- texts and buttons ---
extern hgeStringTable* GameStrings;
extern GameBtn* GameBtns; // 0 "To_Menu", 1 "Reset", 2 "Undo"

// --- particle effects ---
extern hgeParticleManager* BombSparks;
extern hgeParticleManager* CoreManager;
extern hgeParticleManager* FuseManager;
extern hgeParticleManager* BlueManager;
extern hgeParticleManager* GreenManager;
extern hgeParticleSystem* HintParticles;
extern hgeParticleSystem* SelParticles;
extern hgeParticleSystem* Sel2Particles;
extern hgeParticleSystem* CoreParticles;
extern hgeParticleSystem* SparkParticles;
extern hgeParticleSystem* CoreSteadyParticles;
extern hgeParticleSystem* FuseParticles;
extern hgeParticleSystem* FuseHorzXPloParticles;
extern hgeParticleSystem* FuseVertXPloParticles;
extern hgeParticleSystem* BlueParticles;
extern hgeParticleSystem* GreenParticles;

// --- shared play-field globals ---
extern float PowerupRequirement;      // match-4s for the dynamite (starts 4)
extern float PowerupRequirementFive;  // match-5s for the spread power (starts 1)
extern float PowerupRequirementLight; // cascades for the lightning (starts 15)
extern bool HasSelected; // the player has selected a tile in this level
extern bool CheckIfValid; // the player's last swap still waits for a line
extern int LastX1, LastY1, LastX2, LastY2; // the cells of the player's last swap
extern int HintX, HintY;
extern bool StillHasMoves;
extern float MatchesMade, TargetMatches;
extern float FourMatches, FiveMatches, Cascades;
extern int Match4X, Match4Y, Match5X, Match5Y;
extern int SeventhMatches;
extern const char* CentralTxt;
extern float CentralTxtAlpha;
extern bool Timed, MultiLevelMap;
extern float RemainingTime, ElementAlphas, AlarmColoring, AlarmDelay, igs, igs_FiveSecDelay, igm;
extern bool Defeat, SetFadeOut, DecisionActive;
extern int AmountOfRocks, AmountOfSeventh, AmountOfCores;
extern bool HaveClearedBck, HaveClearedTheIce, SeventhAtBottom, SophieAtBottom, NoFireBooks;
extern bool Selected;
extern int SelX, SelY;
extern bool SelectedDynamite;
extern bool LastFrameHadDynamite, LastFrameHadLightning, LastFrameHadSpreadPower, EffectIsOn;
extern float E1X, E1Y, E2X, E2Y, E3X, E3Y, E4X, E4Y;
extern bool EffectDone1, EffectDone2, EffectDone3, EffectDone4;
extern float TrophyPosX, TrophyDisplayDelay;
extern bool DisplayOver;
extern bool LastStateL, LastStateR, LastStateDrawL, LastStateDrawR;
extern const char* CurrentMode; // game-mode file of the running level (relative path)

// --- set-up and release (InGame.cpp; the set-up, per-frame, drawing and
// release routines the shell calls are in GameFlow.h) ---
void UpdateInGameCachedTexts();

// --- level start and return to the menu (InGame.cpp) ---
void AssignMapFromPredefined();
void ClearBoard();

// --- match scan and special tiles (MatchScan.cpp) ---
void CheckElementBoom();
void DestroyElement(int x, int y);
void SwapElements(int X1, int Y1, int X2, int Y2);
void DisplayCentralTxt(const char* Text);

// --- move search (MoveSearch.cpp) ---
void CheckForMoves();

// --- level frame flow ---
// The steps of ProgressGame that live in their own files. NoneMoved (the
// board has settled) and HaveWon (no enabled cell holds a tile) are the
// frame's own flags, handed to the steps that set or read them.

// Board motion (BoardMotion.cpp).
bool LevelRefills(); // the running objective refills the top row (not a fixed-tile one)
void RefillTopRow();
void StepExplosion(E_Tile& cell); // one rendered frame of a cell's explosion
void ResetObjectiveFacts(bool& HaveWon);
void ScanBoard(float DeltaT, bool& NoneMoved, bool& HaveWon); // with the Seventh seed of objective 11
void GravityPass(float DeltaT, bool& NoneMoved);
void ApplyFallEffects(int x, int y); // tree branches and ice balls after a long fall
void CountCascade(bool NoneMoved);
void ReactToNoMoreMoves(bool NoneMoved);

// Player input and power-ups (PlayerInput.cpp).
void Game_HandleMouseClickEvents();
void FlySpreadPowerProjectiles(float DeltaT, bool& NoneMoved);
void HandlePowerupIcons(float MX, float MY); // MX, MY: the frame's hit-test point

// Objectives and level outcome (Objectives.cpp).
void CheckObjectives(bool HaveWon);
