/*
 * Writes start values straight into the game's global variables, so that a test does not see what
 * an earlier one left behind. ResetGameGlobals runs six file-local helpers, one for each group of
 * globals; they only assign or clear, and none reads what another has set. A global without a line
 * in one of them keeps its value from test to test. Shutting down the engine behind hge is a
 * separate step, ReleaseGameEngine, which the reset does not call.
 */
#include "GameGlobals.h"

#include "DecisionWnd.h"
#include "GameFlow.h"
#include "GameMode.h"
#include "InGame.h"
#include "LoadAssets.h"
#include "MainMenu.h"
#include "TutWnd.h"
#include "Windows.h"
#include "main.h"

namespace mwt_test {

namespace {

void ResetShellState()
{
    currentState = gsSplash;
    LevelType = 0;
    DoExit = false;
    FullScreen = false;
    IsHintOn = false;
    LoadWait = 0;
    TotalSeconds = 0;
    CurColor = 0;
    LogoID = 0;
    Logo_Alpha = 0;
    SwapAlphaAnim = false;
    // The loop variable is a reference, so the writes reach the array itself, whatever its length.
    for (bool& spot : HotSpotProgress)
        spot = false;
    StoryCurrentPuzzlePath.clear();

    IsActive = false;
    WasActive = false;
    Chosen_Yes = Chosen_No = false;
    LastMStateL = LastMStateR = false;
}

void ResetSharedFlags()
{
    IsStory = false;
    IsTimedMode = false;
    Backdrop_Type = 0;
    Backdrop_Alpha = 0;
    FinishedFadeIn = false;
    SpecialFeatureEnabled = 0;
    ClickedNxt = false;
    PuzzleCurrentLvl = 0;
    TrophyDisplay = nullptr;
    DisplayingTrophy = false;
    IsTutorialActive = false;
    WasTrWndActive = false;
    LKSLState = LKSRState = false;
    TutTxt.clear();
    TutPicID.clear();
}

void ResetLevelState()
{
    vMove.clear();
    vFallIn.clear();
    // These three start above zero, at 4, 1 and 15, unlike the other numbers in this function, so
    // they cannot join the chains of zeros.
    PowerupRequirement = 4;
    PowerupRequirementFive = 1;
    PowerupRequirementLight = 15;
    HasSelected = false;
    CheckIfValid = false;
    LastX1 = LastY1 = LastX2 = LastY2 = 0;
    HintX = HintY = 0;
    StillHasMoves = false;
    MatchesMade = TargetMatches = 0;
    MatchesMadeSinceUserInteraction = 0;
    FourMatches = FiveMatches = Cascades = 0;
    Match4X = Match4Y = Match5X = Match5Y = 0;
    SeventhMatches = 0;
    CentralTxt = nullptr;
    CentralTxtAlpha = 0;
    Timed = MultiLevelMap = false;
    // The chain assigns from right to left, each variable taking the value of its neighbour; zero
    // comes through unchanged even where the types differ.
    RemainingTime = ElementAlphas = AlarmColoring = AlarmDelay = igs = igs_FiveSecDelay = igm = 0;
    MultiLevelMap_CurrentLevel = 0;
    Defeat = SetFadeOut = DecisionActive = false;
    AmountOfRocks = AmountOfSeventh = AmountOfCores = 0;
    HaveClearedBck = HaveClearedTheIce = SeventhAtBottom = SophieAtBottom = NoFireBooks = false;
    Selected = false;
    SelX = SelY = 0;
    SelectedDynamite = false;
    LastFrameHadDynamite = LastFrameHadLightning = LastFrameHadSpreadPower = EffectIsOn = false;
    E1X = E1Y = E2X = E2Y = E3X = E3Y = E4X = E4Y = 0;
    EffectDone1 = EffectDone2 = EffectDone3 = EffectDone4 = false;
    TrophyPosX = TrophyDisplayDelay = 0;
    DisplayOver = false;
    LastStateL = LastStateR = LastStateDrawL = LastStateDrawR = false;
}

void ResetGameMode()
{
    GM_HasBomb = GM_DisablePowerup = GM_DisableSpreadPower = GM_EnableLightningPowerup = false;
    GM_HasIceCube = GM_HasRock = GM_FallInRock = GM_HasTreeBranch = GM_HasCloud = false;
    GM_HasLightning = GM_HasIceBall = GM_HasHint = GM_HasPredefined = GM_HasBck = GM_HasFrozen = false;
    GM_RemainingTime = GM_TimeMultiplier = 0;
    GM_TargetAmount = GM_TargetAmountMultiplier = 0;
    GM_Backdrop = 0;
    GM_Objective = loNone;
    // The list holds pointers because a braced list of the strings themselves would hold copies,
    // and clearing those would leave the globals as they were.
    for (std::string* text : {&GM_Music, &GM_MapName, &GM_BckName, &GM_FrozenName, &GM_NxtSceneryName,
                              &GM_NxtLevelName, &GM_TutorialIndex, &GM_MapShapeName, &OriginalIndex})
        text->clear();
    GM_ThisLevel = GM_OutOfMaxLevel = 0;
}

// The main menu, the profile store and the profile window.
void ResetFrontEnd()
{
    MState = PrevState = msMain;
    // Assigning a fresh object resets the members together, so one added to Btn later needs no
    // line here. The profiles below are handled the same way.
    for (Btn& b : Btns)
        b = Btn();
    Alphas = 0;
    P_Rotation = 0;
    LastKeyStateL = LastKeyStateR = false;
    HintDecisionActive = false;
    PointedAtProfile = false;
    CurrentUserName.clear();
    for (Profile& p : Profiles)
        p = Profile();
    CurrentProfileID = 0;
    NoProfileAtAll = false;
    SelectedAProfile = 0;
    szPath.clear();
    pPath.clear();
    // The bound is written out, so unlike the range loops it does not follow a change in the size
    // of these three arrays.
    for (int i = 0; i < 3; i++)
        UnlockedCombo[i] = UnlockedArcade[i] = UnlockedPuzzle[i] = false;
    UnlockedRelaxed = false;
    for (bool& f : UnlockedStory)
        f = false;
    IsProfileActive = WasPrActive = AskedDeletion = Typing = false;
    TypeID = 0;
    // Clears the whole buffer, not just its first character, so no old text remains behind the
    // terminator.
    for (char& c : m_Text)
        c = 0;
    m_Pos = 0;
    ShowBlinkCur = false;
    BlinkCurDelay = 0;
    LKStateL = LKStateR = false;
}

// The menu's windows closed where they start.
void ResetMenuWindows()
{
    WndOptX = WndOptY = WndOptTargetY = 0;
    IsOptionsActive = WasOptActive = ModifiedVolume = LBState = RBState = false;
    WndX = WndY = WndTargetY = 0;
    IsCreditsActive = WasCrActive = false;
    WndTX = WndTY = WndTTargetY = 0;
    IsTrophiesActive = WasTrActive = false;
    WndLngWndX = WndLngWndY = WndTargetLngWndY = 0;
    IsLngWndActive = WasLngWndActive = false;
}

} // namespace

// The helpers set separate globals, so their order does not matter, and none of them uses hge.
void ResetGameGlobals()
{
    ResetShellState();
    ResetSharedFlags();
    ResetLevelState();
    ResetGameMode();
    ResetFrontEnd();
    ResetMenuWindows();
}

void ReleaseGameEngine()
{
    if (!hge)
        return;
    // The assets go first, while the engine is still running; hge is set to null last, so a second
    // call returns at the check above.
    FreeGameAssets();
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
}

} // namespace mwt_test
