// The play field's data, its one-time set-up and release, the level start
// from a game-mode file, the predefined board, the board clear and the way
// back to the main menu.
#include "InGame.h"

#include "GameMode.h"
#include "GameFlow.h"

#include <string>

E_Tile Elements[MaxBoardW][MaxBoardH];
std::vector<States> vMove;
std::vector<int> vFallIn;

int FrozenTiles[MaxBoardW][MaxBoardH];
int ShapeTiles[MaxBoardW][MaxBoardH];
int Bck_TileElements[MaxBoardW][MaxBoardH];
int FreezeAnim[MaxBoardW][MaxBoardH];

int TileSize = 56;
int TileSpacing = 59;
int FallingSpeed = 460;
int OriginX = 0, OriginY = 0;

hgeStringTable* GameStrings = nullptr;
GameBtn* GameBtns = nullptr;

hgeParticleManager* P_Manager = nullptr;
hgeParticleManager* BombSparks = nullptr;
hgeParticleManager* CoreManager = nullptr;
hgeParticleManager* FuseManager = nullptr;
hgeParticleManager* BlueManager = nullptr;
hgeParticleManager* GreenManager = nullptr;
hgeParticleSystem* HintParticles = nullptr;
hgeParticleSystem* SelParticles = nullptr;
hgeParticleSystem* Sel2Particles = nullptr;
hgeParticleSystem* XPloParticles = nullptr;
hgeParticleSystem* CoreParticles = nullptr;
hgeParticleSystem* SparkParticles = nullptr;
hgeParticleSystem* CoreSteadyParticles = nullptr;
hgeParticleSystem* FuseParticles = nullptr;
hgeParticleSystem* FuseHorzXPloParticles = nullptr;
hgeParticleSystem* FuseVertXPloParticles = nullptr;
hgeParticleSystem* BlueParticles = nullptr;
hgeParticleSystem* GreenParticles = nullptr;

float PowerupRequirement = 4;
float PowerupRequirementFive = 1;
float PowerupRequirementLight = 15;
bool HasSelected = false;
bool CheckIfValid = false;
int LastX1 = 0, LastY1 = 0, LastX2 = 0, LastY2 = 0;
int HintX = 0, HintY = 0;
bool StillHasMoves = false;
float MatchesMade = 0, TargetMatches = 0;
int MatchesMadeSinceUserInteraction = 0;
float FourMatches = 0, FiveMatches = 0, Cascades = 0;
int Match4X = 0, Match4Y = 0, Match5X = 0, Match5Y = 0;
int SeventhMatches = 0;
const char* CentralTxt = nullptr;
float CentralTxtAlpha = 0;
bool Timed = false, MultiLevelMap = false;
float RemainingTime = 0, ElementAlphas = 0, AlarmColoring = 0, AlarmDelay = 0, igs = 0, igs_FiveSecDelay = 0, igm = 0;
int MultiLevelMap_CurrentLevel = 0, PuzzleCurrentLvl = 0;
bool Defeat = false, SetFadeOut = false, DecisionActive = false;
int AmountOfRocks = 0, AmountOfSeventh = 0, AmountOfCores = 0;
bool HaveClearedBck = false, HaveClearedTheIce = false, SeventhAtBottom = false, SophieAtBottom = false,
     NoFireBooks = false;
bool Selected = false;
int SelX = 0, SelY = 0;
bool SelectedDynamite = false;
bool LastFrameHadDynamite = false, LastFrameHadLightning = false, LastFrameHadSpreadPower = false, EffectIsOn = false;
float E1X = 0, E1Y = 0, E2X = 0, E2Y = 0, E3X = 0, E3Y = 0, E4X = 0, E4Y = 0;
bool EffectDone1 = false, EffectDone2 = false, EffectDone3 = false, EffectDone4 = false;
hgeSprite* TrophyDisplay = nullptr;
bool DisplayingTrophy = false;
float TrophyPosX = 0, TrophyDisplayDelay = 0;
bool DisplayOver = false;
bool LastStateL = false, LastStateR = false, LastStateDrawL = false, LastStateDrawR = false;
const char* CurrentMode = nullptr;

namespace {

// The level start keeps its own copy of the game-mode path: a caller may
// hand over a text that the game-mode loader replaces (the next-level
// setting), and a retry starts the running level's path again.
std::string CurrentModePath;

void FreeParticles()
{
    for (hgeParticleSystem** ps :
         {&HintParticles, &SelParticles, &Sel2Particles, &XPloParticles, &CoreParticles, &SparkParticles,
          &CoreSteadyParticles, &FuseParticles, &FuseHorzXPloParticles, &FuseVertXPloParticles, &BlueParticles,
          &GreenParticles}) {
        delete *ps;
        *ps = nullptr;
    }
    for (hgeParticleManager** pm : {&P_Manager, &BombSparks, &CoreManager, &FuseManager, &BlueManager, &GreenManager}) {
        if (*pm)
            (*pm)->KillAll();
        delete *pm;
        *pm = nullptr;
    }
}

} // namespace

ElementFamily FamilyOf(int code)
{
    // Any other code below the bomb (a negative one from a map) counts as Ice.
    if ((code != etEmpty && code <= etRock) || code == etIceCube || code == etIceBall || code == etSeventh)
        return efIce;
    if (code >= etAirBlue && code <= AirRockSlot)
        return efAir;
    if (code >= etTreeBranch && code <= etLightning && code != etCloud && code != EarthBombSlot)
        return efEarth;
    return efNone;
}

ElementFamily ThemeFamily(int theme)
{
    if (theme == efAir || theme == efEarth)
        return ElementFamily(theme);
    return efIce;
}

const int* ThemeColours(int theme)
{
    static const int Colours[3][ThemeColourCount] = {
        {etIceBlue, etIceYellow, etIceOrange, etIceRed, etIceGreen, etIcePurple},
        {etAirBlue, etAirYellow, etAirOrange, etAirRed, etAirGreen, etAirPurple},
        {etEarthRed, etEarthBlue, etEarthPurple, etEarthGreen, etEarthYellow, etEarthOrange},
    };
    return theme >= 1 && theme <= 3 ? Colours[theme - 1] : nullptr;
}

bool IsFixedTileObjective(int objective)
{
    return objective == loAllDisappear || objective == loSophieAtBottom || objective == loPuzzle;
}

bool IsOneButtonObjective(int objective)
{
    switch (objective) {
    case loNone:
    case loArcade:
    case loMatchTargetAmount:
    case loIceCleared:
    case loBckCleared:
    case loSeventhAtBottom:
        return true;
    default:
        return false;
    }
}

float TileHomeX(int x) { return float((x + 1) * TileSpacing + OriginX - 15); }
float TileHomeY(int y) { return float((y + 1) * TileSpacing + OriginY - 15); }

void InitInGame()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);

    // The geometry is fixed for the whole run by the screen size.
    TileSize = 56;
    TileSpacing = 59;
    FallingSpeed = 460;
    if (W <= 800) {
        TileSize = 46;
        TileSpacing = 47;
    }
    const int TS = TileSpacing;
    OriginX = W / 2 - (13 * TS) / 2 - TS / 4;
    OriginY = H / 2 - 5 * TS - TS / 2 + 5;
    if (W <= 800)
        OriginX -= 8;
    if (W > 800)
        FallingSpeed = 560;

    delete GameStrings;
    GameStrings = new hgeStringTable(LngTablePath("Lng_PlayField.lng").c_str());

    delete[] GameBtns;
    GameBtns = new GameBtn[3];
    const int R = W / 2 + (13 * TS) / 2 + TS / 4;
    const int B = W > 800 ? H / 2 + 5 * TS + TS / 4 - 2 : H / 2 + 5 * TS + TS / 8 + 2;
    const int left[3] = {R - 200, R - 405, R - 610};
    for (int i = 0; i < 3; i++) {
        GameBtns[i].x = float(left[i]);
        GameBtns[i].y = float(B);
        GameBtns[i].Width = 200;
        GameBtns[i].Height = 55;
        GameBtns[i].PointedAt = false;
        GameBtns[i].WasPointedAt = false;
    }
    UpdateInGameCachedTexts();

    FreeParticles();
    P_Manager = new hgeParticleManager();
    BombSparks = new hgeParticleManager();
    CoreManager = new hgeParticleManager();
    FuseManager = new hgeParticleManager();
    BlueManager = new hgeParticleManager();
    GreenManager = new hgeParticleManager();
    HintParticles = new hgeParticleSystem("Particles\\Sel_Particle.psi", P_Hint);
    SelParticles = new hgeParticleSystem("Particles\\Sel_Particle.psi", P_Sel);
    Sel2Particles = new hgeParticleSystem("Particles\\Sel_Particle.psi", P_Sel2);
    XPloParticles = new hgeParticleSystem("Particles\\Explo.psi", P_Explo);
    CoreParticles = new hgeParticleSystem("Particles\\Core.psi", P_Red);
    SparkParticles = new hgeParticleSystem("Particles\\Bomb_Spark.psi", P_Spark);
    CoreSteadyParticles = new hgeParticleSystem("Particles\\Sel_Particle.psi", P_Red);
    FuseParticles = new hgeParticleSystem("Particles\\Core.psi", P_Yellow);
    FuseHorzXPloParticles = new hgeParticleSystem("Particles\\FuseHorzXPlode.psi", P_Yellow);
    FuseVertXPloParticles = new hgeParticleSystem("Particles\\FuseVertXPlode.psi", P_Yellow);
    BlueParticles = new hgeParticleSystem("Particles\\Core.psi", P_Sel);
    GreenParticles = new hgeParticleSystem("Particles\\Core.psi", P_Sel2);
}

void UpdateInGameCachedTexts()
{
    if (!GameStrings || !GameBtns)
        return;
    GameBtns[0].BtnTxt = LngText(GameStrings, "To_Menu");
    GameBtns[1].BtnTxt = LngText(GameStrings, "Reset");
    GameBtns[2].BtnTxt = LngText(GameStrings, "Undo");
}

void ReloadPlayFieldTexts()
{
    ReloadStringTable(GameStrings, "Lng_PlayField.lng");
    ReloadStringTable(TutorialStrings, "Lng_Tutorial.lng");
    UpdateInGameCachedTexts();
}

void FreeGame()
{
    FreeParticles();
    vMove.clear();
}

namespace {

// A tile of the code at rest in its cell, unfrosted; the cell leaves the
// board where the level's shape map says so.
void PlaceTileAtHome(int x, int y, int code)
{
    E_Tile& t = Elements[x][y];
    t.Element = code;
    t.PosX = TileHomeX(x);
    t.PosY = TileHomeY(y);
    t.MarkedForDestruction = false;
    t.IsFrozen = false;
    if (ShapeTiles[x][y] > 0)
        t.DisabledTile = true;
}

// The steps of a level start, in the order StartGameMode runs them.

// Every cell back on the board, opaque and at rest; no selection, swap check
// or power-up effect left over; the running explosions and sparks gone.
void ResetBoardState()
{
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            Elements[x][y].DisabledTile = false;
            Elements[x][y].Alpha = 1;
            Elements[x][y].AmountFallen = 0;
        }
    }
    CheckIfValid = false;
    Selected = false;
    EffectIsOn = false;
    if (P_Manager)
        P_Manager->KillAll();
    if (BombSparks)
        BombSparks->KillAll();
}

// Makes the game-mode file the running one and reads it (with its maps).
void LoadModeFile(const std::string& path)
{
    CurrentModePath = path;
    CurrentMode = CurrentModePath.c_str();
    StopVoiceFile();
    LoadGameMode(WorkingDirPath(path).c_str());

    ElementAlphas = 0;
    SelectedDynamite = false;
    currentState = gsInGame;
}

// The spawn pool: the theme's plain colours, then the special tiles that
// take part from the start.
void BuildStartPool()
{
    vFallIn.clear();
    Match4X = -1;
    Match4Y = -1;
    if (const int* colours = ThemeColours(LevelType))
        vFallIn.insert(vFallIn.end(), colours, colours + ThemeColourCount);
    if (GM_HasRock)
        vFallIn.push_back(etRock);
    if (GM_HasTreeBranch)
        vFallIn.push_back(etTreeBranch);
    if (GM_HasCloud)
        vFallIn.push_back(etCloud);
    if (GM_HasIceCube)
        vFallIn.push_back(etIceCube);
}

// Random fill from the start pool; ice cubes and rocks are made rarer by a
// second draw. Lines of three are left for the match scan to defuse before
// the player's first selection.
void FillRandomBoard()
{
    if (GM_HasPredefined || GM_Objective == loPuzzle || vFallIn.empty())
        return;
    const int n = int(vFallIn.size());
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile& t = Elements[x][y];
            t.SourceID = hge->Random_Int(0, n - 1);
            if (GM_HasIceCube && vFallIn[t.SourceID] == etIceCube && hge->Random_Int(0, 100) > 40)
                t.SourceID = hge->Random_Int(0, n - 1);
            if (GM_HasRock && vFallIn[t.SourceID] == etRock && hge->Random_Int(0, 100) > 40)
                t.SourceID = hge->Random_Int(0, n - 1);
            PlaceTileAtHome(x, y, vFallIn[t.SourceID]);
        }
    }
}

void ClearExplosions()
{
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            Elements[x][y].ExploType = exNone;
            Elements[x][y].ExploMaxFrame = 0;
        }
    }
}

// The codes that only come with the refill.
void AddRefillOnlyCodes()
{
    if (GM_FallInRock && !GM_HasRock)
        vFallIn.push_back(etRock);
    if (GM_HasIceBall)
        vFallIn.push_back(etIceBall);
    if (GM_HasBomb)
        vFallIn.push_back(etBomb);
    if (GM_HasLightning)
        vFallIn.push_back(etLightning);
}

// The trophy pop-up waits off the right edge of the screen.
void HideTrophyPopup()
{
    DisplayOver = false;
    DisplayingTrophy = false;
    TrophyPosX = float(hge->System_GetState(HGE_SCREENWIDTH));
}

// The fixed boards: the puzzle of the chain or the level's predefined map,
// the frost of the frozen map and the Seventh's seed.
void PlaceFixedTiles()
{
    if (GM_Objective == loPuzzle) {
        // A stored index outside the chain (as left once the chain is
        // complete) starts the chain again.
        if (PuzzleCurrentLvl < 0 || PuzzleCurrentLvl > 74)
            PuzzleCurrentLvl = 0;
        LoadPreDefined(WorkingDirPath("\\Data\\Puzzles\\" + std::to_string(PuzzleCurrentLvl)));
    }
    if (GM_HasPredefined || GM_Objective == loPuzzle)
        AssignMapFromPredefined();

    if (GM_HasFrozen) {
        for (int x = 0; x < MaxBoardW; x++)
            for (int y = 0; y < MaxBoardH; y++)
                if (FrozenTiles[x][y] > 0)
                    Elements[x][y].IsFrozen = true;
    }

    if (GM_Objective == loSeventhAtBottom) {
        Elements[6][0].Element = etSeventh;
        Elements[6][0].IsFrozen = false;
    }
}

// The arcade and the first puzzle open with their tutorial window.
void ShowModeTutorial()
{
    if (GM_Objective == loArcade)
        DisplayTutWnd("M_Arcade", "M_Arcade");
    if (GM_Objective == loPuzzle && PuzzleCurrentLvl == 0)
        DisplayTutWnd("M_Puzzle", "M_Puzzle");
}

// The level's counters, clock, alarm and map chain from the game mode.
void ResetLevelCounters()
{
    Defeat = false;
    igs = 0;
    igs_FiveSecDelay = 0;
    MatchesMade = 0;
    SeventhMatches = 0;
    FourMatches = 0;
    FiveMatches = 0;
    Cascades = 0;
    AlarmColoring = 0;
    AlarmDelay = 0;
    Timed = false;
    MultiLevelMap = false;
    CentralTxtAlpha = 0;

    if (GM_RemainingTime > 0) {
        Timed = true;
        RemainingTime = GM_RemainingTime;
    }
    if (GM_Objective == loArcade)
        MultiLevelMap = true;

    MultiLevelMap_CurrentLevel = 1;
    TargetMatches = float(GM_TargetAmount);
    HasSelected = false;
}

} // namespace

void StartGameMode(const char* Filename)
{
    // Copy first: Filename may be CurrentMode itself (a retry).
    const std::string path = Filename ? Filename : "";
    if (IsStory)
        StoryCurrentPuzzlePath = path;

    ResetBoardState();
    LoadModeFile(path);
    BuildStartPool();
    FillRandomBoard();
    ClearExplosions();
    AddRefillOnlyCodes();
    HideTrophyPopup();
    PlaceFixedTiles();
    ShowModeTutorial();
    ResetLevelCounters();

    vMove.clear();
    SaveToProfile();
}

void AssignMapFromPredefined()
{
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            PlaceTileAtHome(x, y, Level[x * 10 + y]);
        }
    }
    vMove.clear();
}

void ClearBoard()
{
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            if (!Elements[x][y].DisabledTile)
                Elements[x][y].Element = 0;
}

void ReturnToMainMenu()
{
    currentState = gsMenu;
    Mus = "\\Audio\\MainMenu.ogg";
    SetCurrentMusic(Mus, true);
    if (Backdrop_Type != 1)
        SetBackdrop(1);
    LevelType = 3;
}
