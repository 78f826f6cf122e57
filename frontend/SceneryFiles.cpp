// The story scenes: reading scenery files into the one merged scene document,
// making a scene current, and the story screen that shows it (portrait,
// subtitle, "Next", hint lines, hotspots) and follows its links.
#include "SceneryFiles.h"
#include "MainMenu.h"
#include "LoadAssets.h"

#include "regularfile.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

HotSpot HotSpots[HotSpotCount];

std::string LoadMus;
std::string VoiceFile;
std::string SubID;
std::string Subtitle;
std::string Character;
std::string AfterSound_Scn;
std::string AfterSound_Lvl;
std::string HintLine_0, HintLine_1;
bool PlayedSnd = false;
bool FinishedSubtitleAnim = false;
float SubtitleWndY = 0;
Btn NextBtn;
hgeStringTable* StoryStrings = nullptr;
float HintAlpha = 0;
bool LKSL = false, LKSR = false;
bool ClickedNxt = false;

namespace {

const char* const Section = "SCENERY";

// Every scene loaded so far, merged: a later file's keys replace the earlier
// values, and a key a file lacks keeps the value of the last file that had it.
CSimpleIniA& ScnIni()
{
    static CSimpleIniA ini(false, false, false);
    return ini;
}

std::string Text(const char* key) { return ScnIni().GetValue(Section, key, "none"); }
int Int(const char* key) { return std::atoi(ScnIni().GetValue(Section, key, "0")); }
std::string HotSpotKey(int i, const char* suffix) { return "HotSpot_" + std::to_string(i) + suffix; }

// The text of a story-table key, or "none" for the key "none".
std::string StoryText(const std::string& key)
{
    if (key == "none")
        return "none";
    return LngText(StoryStrings, key.c_str());
}

// The story window: 256 pixels high, at rest on the bottom edge, parked
// 128 pixels below the screen.
const float StoryWndHeight = 256;
const float StoryWndPark = 128;
// Speed of the story window's slide, pixels per second.
const float StoryWndSpeed = 650;

// Converts a hotspot from backdrop-picture pixels to the screen: the large
// layout draws the 1280-wide picture unscaled and centred, the small one
// 1.28 times smaller from W/2 - 500.
void PlaceHotSpot(HotSpot& h, int W)
{
    if (W > 800) {
        h.X += float(W / 2 - 640);
    } else {
        h.X = float(double(W / 2 - 500) + double(h.X) / 1.28);
        h.Y = float(double(h.Y) / 1.28);
        h.W = float(double(h.W) / 1.28);
        h.H = float(double(h.H) / 1.28);
    }
}

struct Portrait {
    const char* name;
    hgeSprite** sprite;
};
const Portrait Portraits[] = {
    {"Sophie_Neutral", &Sophie_Neutral}, {"Sophie_Angry", &Sophie_Angry},
    {"Sophie_Smiling", &Sophie_Smiling}, {"Sophie_Surprised", &Sophie_Surprised},
    {"Adam_Neutral", &Adam_Neutral},     {"Adam_Smiling", &Adam_Smiling},
    {"Ent_Neutral", &Ent_Neutral},       {"FirePrince", &FirePrince},
};

hgeSprite* PortraitOf(const std::string& name)
{
    for (const Portrait& p : Portraits)
        if (name == p.name)
            return *p.sprite;
    return nullptr;
}

// The hint box and its lines fade in and out at this rate, alpha per second.
const float HintFade = 1.5f;

} // namespace

void ClearSceneryDocument() { ScnIni().Reset(); }

const char* SceneryValue(const char* key, const char* def) { return ScnIni().GetValue(Section, key, def); }

void InitScenery()
{
    delete StoryStrings;
    StoryStrings = new hgeStringTable(LngTablePath("Lng_Story.lng").c_str());
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    SubtitleWndY = float(H) + StoryWndPark;
    NextBtn.Width = W > 800 ? 180.0f : 150.0f;
    NextBtn.Height = W > 800 ? 50.0f : 41.0f;
    NextBtn.BtnTxt = LngText(StoryStrings, "Next");
    NextBtn.x = -200;
    NextBtn.y = 1000;
}

void LoadScenery(const char* Filename)
{
    CurColor = 0xFFFFFFFF;
    StopVoiceFile();

    // A file that cannot be read leaves the merged scene as it was, so the
    // current scene starts again; the log names the file so that a broken
    // link can be found.
    // Read as a regular file only: a link naming a folder must not make the
    // INI reader take the folder's size for a file's.
    const std::string real = ResolvePath(WorkingDirPath(Filename).c_str());
    std::string text;
    if (real.empty() || !ReadRegularFile(real, text) || ScnIni().LoadData(text) < 0)
        hge->System_Log((std::string("Scenery file could not be read: ") + Filename).c_str());

    const int Background = Int("Background");
    LoadMus = Text("Music");

    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    for (int i = 0; i < HotSpotCount; i++) {
        HotSpot& h = HotSpots[i];
        h.X = float(Int(HotSpotKey(i, "_X").c_str()));
        h.Y = float(Int(HotSpotKey(i, "_Y").c_str()));
        h.W = float(Int("HotSpot_W"));
        h.H = float(Int("HotSpot_H"));
        h.LinkedScenery = Text(HotSpotKey(i, "_Scn").c_str());
        h.LinkedLevel = Text(HotSpotKey(i, "_Lvl").c_str());
        PlaceHotSpot(h, W);
    }

    VoiceFile = Text("PlaySnd");
    PlayedSnd = false;

    SubID = Text("Subtitle");
    Subtitle = "none";
    if (SubID != "none")
        Subtitle = StoryText(SubID);

    Character = Text("Character");
    AfterSound_Scn = Text("AfterSound_Scn");
    AfterSound_Lvl = Text("AfterSound_Lvl");

    HintLine_0 = StoryText(Text("HintTxt_Line0"));
    HintLine_1 = StoryText(Text("HintTxt_Line1"));

    currentState = gsStory;
    if (Backdrop_Type != Background)
        SetBackdrop(Background);
    SpecialFeatureEnabled = Int("BckFeatures");

    if (Subtitle == "none") {
        FinishedSubtitleAnim = true;
        NextBtn.y = 1000;
    }

    if (SetMusicVolume > 0) {
        if (LoadMus != "none" && LoadMus != "continue")
            SetCurrentMusic(LoadMus, true);
        else if (LoadMus == "none")
            SetMusicVolumeDirectly(0);
    }
}

void ProgressScenery(float DeltaT)
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    float MX, MY;
    GetHitTestPoint(MX, MY);
    const bool L = hge->Input_GetKeyState(HGEK_LBUTTON);
    const bool R = hge->Input_GetKeyState(HGEK_RBUTTON);

    // The voice step, once per scene, as soon as the story window is up. The
    // music steps back under the voice; below 0.2 it falls silent.
    if (!PlayedSnd && FinishedSubtitleAnim) {
        if (VoiceFile != "none")
            PlayAVoiceFile(VoiceFile);
        if (LoadMus != "none")
            SetMusicVolumeDirectly(std::max(0.0f, SetMusicVolume - 0.2f));
        PlayedSnd = true;
    }

    const bool SoundEnded = Subtitle == "none" && (SetSoundVolume <= 0 || !IsVoicePlaying());

    if (PlayedSnd && (ClickedNxt || SoundEnded)) {
        if (AfterSound_Scn != "none" && AfterSound_Scn != "Credits") {
            ClickedNxt = false;
            const std::string next = AfterSound_Scn;
            LoadScenery(next.c_str());
            return;
        }
        if (AfterSound_Scn == "Credits") {
            ClickedNxt = false;
            ReturnToMainMenu();
            currentState = gsMenu;
            MenuDisplayCredits();
            StopVoiceFile();
            return;
        }
        if (AfterSound_Lvl != "none") {
            ClickedNxt = false;
            SubtitleWndY = float(H) + StoryWndPark;
            HintAlpha = 0;
            const std::string level = AfterSound_Lvl;
            StartGameMode(level.c_str());
            return;
        }
    }

    if (Subtitle == "none") {
        // The window of an earlier scene slides away below the screen.
        if (SubtitleWndY < float(H)) {
            if (SubtitleWndY < float(H) + StoryWndPark)
                SubtitleWndY += StoryWndSpeed * DeltaT;
            if (SubtitleWndY >= float(H) + StoryWndPark) {
                SubtitleWndY = float(H) + StoryWndPark;
                FinishedSubtitleAnim = false;
            }
            NextBtn.y = SubtitleWndY + 112;
        }
    } else {
        NextBtn.x = float(W) - NextBtn.Width;
        NextBtn.y = SubtitleWndY + StoryWndHeight - NextBtn.Height;
        NextBtn.PointedAt = MX > NextBtn.x && MX < NextBtn.x + NextBtn.Width && MY > NextBtn.y &&
                            MY < NextBtn.y + NextBtn.Height;
        if (NextBtn.PointedAt && ((!L && LKSL) || (!R && LKSR))) {
            ClickedNxt = true;
            NextBtn.PointedAt = false;
        }
        const float rest = float(H) - StoryWndHeight;
        if (SubtitleWndY > rest) {
            SubtitleWndY -= StoryWndSpeed * DeltaT;
            if (SubtitleWndY <= rest) {
                SubtitleWndY = rest;
                FinishedSubtitleAnim = true;
            }
        }
    }

    if (HintLine_0 != "none")
        HintAlpha = std::min(1.0f, HintAlpha + HintFade * DeltaT);
    else
        HintAlpha = std::max(0.0f, HintAlpha - HintFade * DeltaT);

    const bool pressed = (L && !LKSL) || (R && !LKSR);
    for (int i = 0; i < HotSpotCount; i++) {
        HotSpot& h = HotSpots[i];
        if (!h.FlashOn) {
            h.HSAlpha += 0.1f * DeltaT;
            if (h.HSAlpha > 0.15f) {
                h.HSAlpha = 0.15f;
                h.FlashOn = true;
            }
        } else {
            h.HSAlpha -= 0.15f * DeltaT;
            if (h.HSAlpha < 0) {
                h.HSAlpha = 0;
                h.FlashOn = false;
            }
        }
        // On the rune stone the places already visited no longer react.
        if (Backdrop_Type == 3 && HotSpotProgress[i])
            continue;
        const bool inside = MX > h.X - h.W / 2 && MX < h.X + h.W / 2 && MY > h.Y - h.H / 2 && MY < h.Y + h.H / 2;
        if (inside && pressed) {
            if (h.LinkedScenery != "none") {
                ClickedNxt = false;
                const std::string next = h.LinkedScenery;
                LoadScenery(next.c_str());
                return;
            }
            if (h.LinkedLevel != "none") {
                ClickedNxt = false;
                SubtitleWndY = float(H) + StoryWndPark;
                HintAlpha = 0;
                const std::string level = h.LinkedLevel;
                StartGameMode(level.c_str());
                return;
            }
            break;
        }
    }

    LKSL = L;
    LKSR = R;
}

void DrawScenery()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const bool large = W > 800;

    if (hgeSprite* portrait = PortraitOf(Character))
        portrait->RenderStretch(8, SubtitleWndY + 8, 248, SubtitleWndY + 248);

    const ThemeParts theme = CurrentThemeParts();
    if (SubID != "ToBeCo" && theme.StoryWnd)
        theme.StoryWnd->RenderStretch(0, SubtitleWndY, 1280, SubtitleWndY + StoryWndHeight);

    hgeFont* textFont = large ? fnt_Sm : fnt_Tny;
    if (Subtitle != "none" && textFont) {
        textFont->SetColor(0xFFFFFFFF);
        textFont->RenderBox(288, SubtitleWndY + 122, float(W - 310), 96, HGETEXT_LEFT | HGETEXT_MIDDLE,
                            Subtitle.c_str());
    }

    hgeSprite* buttons[ThemedButtonCount];
    ThemedButtons(buttons);
    for (hgeSprite* b : buttons)
        if (b)
            b->SetColor(0xFFFFFFFF);
    if (theme.BtnIdle) {
        const bool down = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
        hgeSprite* face = !NextBtn.PointedAt ? theme.BtnIdle : (down ? theme.BtnPressed : theme.BtnHover);
        face->RenderStretch(NextBtn.x, NextBtn.y, NextBtn.x + NextBtn.Width, NextBtn.y + NextBtn.Height);
        if (fnt_Sm && NextBtn.BtnTxt) {
            fnt_Sm->SetColor((NextBtn.PointedAt ? theme.CaptionPointed : theme.CaptionIdle).GetHWColor());
            fnt_Sm->Render(NextBtn.x + NextBtn.Width / 2, NextBtn.y + NextBtn.Height / 2 - theme.CaptionDY,
                           HGETEXT_CENTER, NextBtn.BtnTxt);
        }
    }

    if (theme.DecisionWnd) {
        theme.DecisionWnd->SetColor(hgeColorRGB(1, 1, 1, HintAlpha).GetHWColor());
        theme.DecisionWnd->RenderStretch(float(W / 2 - 256), -160, float(W / 2 + 256), 172);
    }
    if (HintLine_0 != "none" && fnt_Sm) {
        fnt_Sm->SetColor(hgeColorRGB(1, 1, 1, HintAlpha).GetHWColor());
        fnt_Sm->Render(float(W / 2), 16, HGETEXT_CENTER, HintLine_0.c_str());
        if (HintLine_1 != "none")
            fnt_Sm->Render(float(W / 2), 46, HGETEXT_CENTER, HintLine_1.c_str());
    }
}
