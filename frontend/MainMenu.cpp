// The main menu: five stacked buttons at the right edge whose captions and
// actions follow the sub-state, the logo with its turning glow, the border
// fade and the player panel at the bottom. It starts the story, the arcade
// and the puzzle chain, asks the hint question before a first story, and
// moves and draws the options, language, credits, trophy and profile windows.
#include "MainMenu.h"

#include "LoadAssets.h"
#include "SceneryFiles.h"
#include "Windows.h"

MenuState MState = msMain;
MenuState PrevState = msMain;
Btn Btns[5];
hgeStringTable* Strings = nullptr;
float Alphas = 0;
float P_Rotation = 0;
bool LastKeyStateL = false, LastKeyStateR = false;
bool HintDecisionActive = false;
bool PointedAtProfile = false;
bool IsStory = false;
bool IsTimedMode = false;
std::string CurrentUserName;

const char* const HiddenCaption = " ";

namespace {

const char* const MainKeys[5] = {"Exit_Game", "Credits", "Trophies", "Options", "New_Game"};
const char* const NewGameKeys[5] = {"Back", "Mode_Puzzle", "Mode_Arcade", "Mode_Relaxed", "Mode_Main"};
const char* const FirstScene = "\\Data\\Scenery\\00.scn";

void SetCaptions(const char* const keys[5])
{
    for (int i = 0; i < 5; i++)
        Btns[i].BtnTxt = LngText(Strings, keys[i]);
}

// Only "Back" shows while a window is open over the menu.
void SetWindowCaptions()
{
    for (int i = 1; i < 5; i++)
        Btns[i].BtnTxt = HiddenCaption;
    Btns[0].BtnTxt = LngText(Strings, "Back");
}

void ToMain()
{
    MState = msMain;
    SetCaptions(MainKeys);
}

// The hint answer: stored at once, then the story begins with its first scene.
void AnswerHint(bool hints)
{
    DeactivateDecision();
    HintDecisionActive = false;
    IsHintOn = hints;
    hge->Ini_SetInt("MARWENTIDE_CONFIG", "Hint", hints ? 1 : 0);
    LevelType = 3;
    LoadScenery(FirstScene);
}

// A game-starting action leaves no stale click behind for the menu's return.
void StartGame(int button, const char* path)
{
    StartGameMode(path);
    Btns[button].PointedAt = false;
    LastKeyStateL = LastKeyStateR = false;
}

// The action of button i in the current sub-state. True when the menu's
// frame ends here (a game starts or the hint question opens).
bool ButtonAction(int i)
{
    switch (MState) {
    case msMain:
        switch (i) {
        case 4:
            MState = msNewGame;
            SetCaptions(NewGameKeys);
            break;
        case 3:
            MState = msOptions;
            DisplayOptions();
            SetWindowCaptions();
            break;
        case 2:
            MState = msTrophies;
            DisplayTrophies();
            SetWindowCaptions();
            break;
        case 1: MenuDisplayCredits(); break;
        case 0: DoExit = true; break;
        default: break;
        }
        return false;
    case msNewGame:
        switch (i) {
        case 4:
        case 3: {
            IsStory = true;
            IsTimedMode = i == 4;
            const std::string resume = StoryResumePath();
            if (resume.empty()) {
                ActivateDecision(LngText(Strings, "Hint_Question"), LngText(Strings, "D_Yes"),
                                 LngText(Strings, "D_No"));
                HintDecisionActive = true;
                return true;
            }
            StartGame(i, resume.c_str());
            return true;
        }
        case 2:
            IsTimedMode = true;
            IsStory = false;
            StartGame(i, "\\Data\\GameModes\\Mode_Arcade.mwg");
            return true;
        case 1:
            IsStory = false;
            StartGame(i, "\\Data\\GameModes\\Mode_Puzzle.mwg");
            return true;
        case 0:
            IsStory = false;
            ToMain();
            break;
        default: break;
        }
        return false;
    case msOptions:
    case msTrophies:
    case msCredits:
    case msLang:
        // "Back" closes whichever window is open, the language window too.
        if (i == 0) {
            HideOptions();
            HideCredits();
            HideTrophies();
            HideProfiles();
            HideLngWnd();
            ToMain();
        }
        return false;
    default: return false;
    }
}

void SetFaces(DWORD color)
{
    const ThemeParts earth = ThemePartsOf(3);
    for (hgeSprite* s : {earth.BtnIdle, earth.BtnHover, earth.BtnPressed})
        if (s)
            s->SetColor(color);
}

DWORD White(float alpha) { return hgeColorRGB(1, 1, 1, alpha).GetHWColor(); }

} // namespace

std::string StoryResumePath()
{
    // An empty path (no player's progress loaded) or a level file that is
    // gone would end the level start; both begin the story afresh instead.
    if (StoryCurrentPuzzlePath.empty() || StoryCurrentPuzzlePath == "none")
        return "";
    if (fexist(WorkingDirPath(StoryCurrentPuzzlePath).c_str()) != 0)
        return "";
    return StoryCurrentPuzzlePath;
}

DWORD EarthCaptionColor(bool pointed, float alpha)
{
    const ThemeParts earth = ThemePartsOf(3);
    hgeColorRGB c = pointed ? earth.CaptionPointed : earth.CaptionIdle;
    c.a = alpha;
    return c.GetHWColor();
}

void DrawEarthButton(const Btn& b, float captionAlpha, bool mouseDown)
{
    const ThemeParts earth = ThemePartsOf(3);
    hgeSprite* face = !b.PointedAt ? earth.BtnIdle : (mouseDown ? earth.BtnPressed : earth.BtnHover);
    if (face)
        face->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
    if (fnt_Sm) {
        fnt_Sm->SetColor(EarthCaptionColor(b.PointedAt, captionAlpha));
        fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - earth.CaptionDY, HGETEXT_CENTER,
                       b.BtnTxt ? b.BtnTxt : "");
    }
}

void InitializeMainMenu()
{
    MState = msMain;
    delete Strings;
    Strings = new hgeStringTable(LngTablePath("Lng_Menu.lng").c_str());
    WndLngTitle = LngText(Strings, "Lang");

    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    for (int i = 0; i < 5; i++) {
        Btn& b = Btns[i];
        b = Btn();
        b.x = float(W - 220);
        b.y = float(H - 96 - 62 * i + (W <= 800 ? 32 : 0));
        b.Width = 200;
        b.Height = 55;
    }
    SetCaptions(MainKeys);

    InitOptions();
    InitScenery();
    InitCredits();
    InitTrophies();
    InitProfiles();
}

void ProgressMainMenu(float DeltaT)
{
    if ((MState == msMain || MState == msNewGame) && Alphas < 1) {
        Alphas += 1.5f * DeltaT;
        if (Alphas > 1)
            Alphas = 1;
    }

    float mx, my;
    GetHitTestPoint(mx, my);
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    const bool left = hge->Input_GetKeyState(HGEK_LBUTTON);
    const bool right = hge->Input_GetKeyState(HGEK_RBUTTON);
    const bool released = (LastKeyStateL && !left) || (LastKeyStateR && !right);

    PointedAtProfile = mx > float(W / 2 - 160) && mx < float(W / 2 + 160) && my > float(H - 64) && my < float(H);
    if (PointedAtProfile && MState != msProfile && !HintDecisionActive && released) {
        PrevState = MState;
        MState = msProfile;
        DisplayProfiles();
    }

    if (HintDecisionActive) {
        for (Btn& b : Btns)
            b.PointedAt = false;
        if (Chosen_Yes)
            AnswerHint(true);
        if (Chosen_No)
            AnswerHint(false);
    }

    if (!HintDecisionActive) {
        for (int i = 0; i < 5; i++) {
            Btn& b = Btns[i];
            b.PointedAt = PointInside(mx, my, b.x, b.y, b.Width, b.Height);
            // One action per button and click: the "Back" of the bottom slot
            // returns to the top menu and does not also run "Exit_Game".
            if (released && b.PointedAt && ButtonAction(i))
                return;
        }
    }

    ProgressLngWnd(DeltaT);
    ProgressCredits(DeltaT);
    ProgressTrophies(DeltaT);
    ProgressProfiles(DeltaT);
    ProgressOptions(DeltaT);

    if (MState != msMain && MState != msNewGame && Alphas > 0) {
        Alphas -= 1.5f * DeltaT;
        if (Alphas < 0)
            Alphas = 0;
    }
    P_Rotation += 0.4f * DeltaT;
    LastKeyStateL = left;
    LastKeyStateR = right;
}

void MenuDisplayCredits()
{
    MState = msCredits;
    DisplayCredits();
    SetWindowCaptions();
}

void UpdateCachedTexts()
{
    Btns[1].BtnTxt = LngText(Strings, "Lang");
    Btns[0].BtnTxt = LngText(Strings, "Back");
}

void ReloadFrontEndTexts()
{
    ReloadStringTable(Strings, "Lng_Menu.lng");
    ReloadStringTable(OptionsStrings, "Lng_Options.lng");
    ReloadStringTable(TrophiesStrings, "Lng_Trophies.lng");
    ReloadStringTable(CreditsStrings, "Lng_Credits.lng");
    ReloadStringTable(ProfileStrings, "Lng_Profile.lng");
    UpdateCachedProfileTexts();

    // Every caption that pointed into the old menu table is pointed at the
    // new one: the buttons of the state on screen (under the profile window,
    // the state it was opened over), the open hint question, the language
    // window's title.
    WndLngTitle = LngText(Strings, "Lang");
    const MenuState shown = MState == msProfile ? PrevState : MState;
    if (shown == msMain)
        SetCaptions(MainKeys);
    else if (shown == msNewGame)
        SetCaptions(NewGameKeys);
    else if (shown != msProfile)
        SetWindowCaptions();
    if (HintDecisionActive) {
        DecisionTxt = LngText(Strings, "Hint_Question");
        DecideBtns[0].BtnTxt = LngText(Strings, "D_Yes");
        DecideBtns[1].BtnTxt = LngText(Strings, "D_No");
    }
}

void MenuShowOptions()
{
    MState = msOptions;
    SetWindowCaptions();
    UpdateCachedTexts();
}

void DrawMainMenu()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    const float w = float(W), h = float(H);

    if (BorderFade) {
        BorderFade->SetColor(White(Alphas));
        BorderFade->RenderStretch(w - 450, 0, w + 10, h);
    }

    DrawTrophies();

    const bool windowState = MState == msOptions || MState == msTrophies || MState == msCredits;
    const float a = windowState ? 1.0f : Alphas;
    const bool mouseDown = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    SetFaces(White(a));
    for (const Btn& b : Btns)
        if (b.BtnTxt != HiddenCaption)
            DrawEarthButton(b, a, mouseDown);
    SetFaces(0xFFFFFFFF);

    if (SGameLogo) {
        SGameLogo->SetColor(White(Alphas));
        SGameLogo->RenderStretch(w - 460, -80, w + 20, 264);
    }

    // The player panel. Its half width follows the "Change_Player" caption;
    // a caption too short for the panel's rounded ends gets the smallest
    // panel that still holds them.
    const char* change = LngText(Strings, "Change_Player");
    const float cw = fnt_Sm ? fnt_Sm->GetStringWidth(change) : 0;
    const float half = cw - 64 > 64 ? cw - 64 : 64;
    if (SProfileBck) {
        SProfileBck->SetColor(White(Alphas));
        SProfileBck->RenderStretch(float(W / 2) - half, h - 96, float(W / 2) + half, h + 40);
    }
    if (fnt_Med) {
        const std::string welcome = std::string(LngText(Strings, "Welcome")) + ", " + CurrentUserName + "!";
        fnt_Med->SetColor(White(Alphas));
        fnt_Med->Render(float(W / 2), h - 68, HGETEXT_CENTER, welcome.c_str());
    }
    if (fnt_Sm) {
        fnt_Sm->SetColor(EarthCaptionColor(PointedAtProfile, Alphas));
        fnt_Sm->Render(float(W / 2), h - 34, HGETEXT_CENTER, change);
    }

    DrawOptions();
    DrawLngWnd();
    DrawCredits();
    DrawProfiles();

    if (P_Title) {
        P_Title->SetBlendMode(0);
        P_Title->SetColor(White(Alphas));
        P_Title->RenderEx(w - 240, 67, P_Rotation, 1);
    }
}

void FreeMainMenu()
{
    delete Strings;
    Strings = nullptr;
    delete ProfileStrings;
    ProfileStrings = nullptr;
}
