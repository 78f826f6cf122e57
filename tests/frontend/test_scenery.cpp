// Scene loading and the story screen: merging of scenery files, music and
// voice, hotspot boxes per layout, the mouse edges, links to scenes, levels
// and the credits, and the hub's spent hotspots.
#include "test_story_fixture.h"

#include "GameMode.h"
#include "InGame.h"
#include "MainMenu.h"

using namespace story_test;

namespace {

// A scene that only leads on through a hotspot, so the tests decide when
// it ends.
const std::vector<std::string> Waiting = {"Subtitle=S00"};

TEST_F(Story, LaterSceneKeepsWhatItDoesNotRepeat)
{
    Scene("a.scn", {"Background=5", "BckFeatures=1", "HotSpot_2_X=100", "HotSpot_2_Scn=\\Data\\Scenery\\x.scn",
                    "HotSpot_W=50", "HotSpot_H=40"});
    // The second file names no backdrop, phase or link of hotspot 2.
    WriteScene("b.scn", "[SCENERY]\nHotSpot_0_Scn=\\Data\\Scenery\\y.scn\nSubtitle=S01\n");
    Load("a.scn");
    EXPECT_EQ(Backdrop_Type, 5);
    EXPECT_EQ(SpecialFeatureEnabled, 1);
    EXPECT_FALSE(FinishedFadeIn);
    Backdrop_Alpha = 1;
    FinishedFadeIn = true;

    Load("b.scn");
    EXPECT_EQ(HotSpots[2].LinkedScenery, "\\Data\\Scenery\\x.scn");
    EXPECT_EQ(HotSpots[0].LinkedScenery, "\\Data\\Scenery\\y.scn");
    EXPECT_FLOAT_EQ(HotSpots[2].W, 50);
    EXPECT_FLOAT_EQ(HotSpots[2].H, 40);
    // No backdrop change, so no fade-in, and the phase of the first file.
    EXPECT_EQ(Backdrop_Type, 5);
    EXPECT_TRUE(FinishedFadeIn);
    EXPECT_EQ(SpecialFeatureEnabled, 1);
    EXPECT_EQ(SubID, "S01");
    EXPECT_EQ(Subtitle, LngText(StoryStrings, "S01"));
    EXPECT_EQ(currentState, gsStory);
}

TEST_F(Story, KeysNoSceneHeldReadAsNothing)
{
    WriteScene("empty.scn", "[SCENERY]\n");
    Load("empty.scn");
    EXPECT_EQ(Backdrop_Type, 0);
    EXPECT_EQ(LoadMus, "none");
    EXPECT_EQ(VoiceFile, "none");
    EXPECT_EQ(Subtitle, "none");
    EXPECT_EQ(AfterSound_Scn, "none");
    EXPECT_EQ(AfterSound_Lvl, "none");
    EXPECT_EQ(HintLine_0, "none");
    EXPECT_EQ(HotSpots[5].LinkedLevel, "none");
    EXPECT_FLOAT_EQ(HotSpots[5].W, 0);
    EXPECT_TRUE(FinishedSubtitleAnim);
    EXPECT_FLOAT_EQ(NextBtn.y, 1000);
}

TEST_F(Story, UnreadableSceneReplaysTheCurrentOneAndIsLogged)
{
    Scene("a.scn", Waiting);
    Load("a.scn");
    Frames(60);
    ASSERT_TRUE(PlayedSnd);
    CurColor = 0xFF00FF00;
    Load("missing.scn");
    EXPECT_EQ(SubID, "S00");
    EXPECT_FALSE(PlayedSnd);
    EXPECT_EQ(CurColor, 0xFFFFFFFFu);
    EXPECT_NE(Log().find("Scenery file could not be read: \\Data\\Scenery\\missing.scn"), std::string::npos) << Log();
}

TEST_F(Story, SceneMusicStartsContinuesOrFallsSilent)
{
    Scene("story.scn", {"Music=\\Audio\\Music\\Story.ogg"});
    Scene("continue.scn", {"Music=continue"});
    Scene("none.scn", {"Music=none"});
    Mus = "\\Audio\\MainMenu.ogg";

    Load("story.scn");
    ASSERT_TRUE(Music);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume, 0); // fades in from silence
    EXPECT_EQ(Mus, "\\Audio\\MainMenu.ogg"); // a scene's music is not remembered

    const snd::OutputStreamPtr playing = Music;
    Music->setVolume(0.5f);
    MusicVolume = 0.5f;
    Load("continue.scn");
    EXPECT_EQ(Music, playing);
    EXPECT_FLOAT_EQ(Music->getVolume(), 0.5f);
    EXPECT_FLOAT_EQ(MusicVolume, 0.5f);

    Load("none.scn");
    EXPECT_EQ(Music, playing);
    EXPECT_FLOAT_EQ(Music->getVolume(), 0);

    // With the music off nothing is opened or changed.
    Music->setVolume(0.3f);
    SetMusicVolume = 0;
    Load("story.scn");
    EXPECT_EQ(Music, playing);
    Load("none.scn");
    EXPECT_FLOAT_EQ(Music->getVolume(), 0.3f);
}

TEST_F(Story, VoiceLineDucksTheMusicOnceTheWindowIsUp)
{
    Scene("talk.scn", {"Music=\\Audio\\Music\\Story.ogg", "Subtitle=S00", "PlaySnd=\\Audio\\Voice\\Scene_00.ogg"});
    Load("talk.scn");
    Frame();
    EXPECT_FALSE(PlayedSnd); // the window is still sliding in
    EXPECT_FALSE(IsVoicePlaying());
    Frames(40); // 256 + 128 pixels at 650 per second
    EXPECT_TRUE(FinishedSubtitleAnim);
    EXPECT_FLOAT_EQ(SubtitleWndY, 720 - 256);
    EXPECT_TRUE(PlayedSnd);
    EXPECT_TRUE(IsVoicePlaying());
    ASSERT_TRUE(Music);
    EXPECT_FLOAT_EQ(Music->getVolume(), 0.6f);
    EXPECT_FLOAT_EQ(MusicVolume, 0.8f); // the fade leaves the lowered level alone

    // Loading the next scene stops the voice; a silenced scene is not
    // lowered below silence and stays silent under its voice.
    Scene("quiet.scn", {"Music=none", "Subtitle=S01", "PlaySnd=\\Audio\\Voice\\Scene_01.ogg"});
    Load("quiet.scn");
    EXPECT_FALSE(IsVoicePlaying());
    Frame();
    EXPECT_TRUE(PlayedSnd); // the window is already up
    EXPECT_TRUE(IsVoicePlaying());
    EXPECT_FLOAT_EQ(Music->getVolume(), 0);

    // Music volumes below 0.2 duck to silence, not below it.
    SetMusicVolume = 0.1f;
    Load("talk.scn");
    Frame();
    EXPECT_FLOAT_EQ(Music->getVolume(), 0);
}

TEST_F(Story, SceneWithoutSubtitleOrVoiceMovesOnInItsFirstFrame)
{
    Scene("pass.scn", {"AfterSound_Scn=\\Data\\Scenery\\next.scn"});
    Scene("next.scn", Waiting);
    Load("pass.scn");
    Frame();
    EXPECT_EQ(SubID, "S00");

    // With a voice it waits for the line to end, unless the sound is off.
    Scene("voice.scn", {"AfterSound_Scn=\\Data\\Scenery\\next.scn", "PlaySnd=\\Audio\\Voice\\Scene_00.ogg"});
    Load("voice.scn");
    Frames(3);
    EXPECT_EQ(SubID, "none");
    StopVoiceFile();
    Frame();
    EXPECT_EQ(SubID, "S00");

    SetSoundVolume = 0;
    Load("voice.scn");
    Frame();
    EXPECT_EQ(SubID, "S00");
}

TEST_F(Story, WindowOfAnEarlierSceneSlidesAwayBelowTheScreen)
{
    Scene("talk.scn", Waiting);
    Scene("silent.scn", {"PlaySnd=\\Audio\\Voice\\Scene_00.ogg"});
    Load("talk.scn");
    Frames(40);
    ASSERT_FLOAT_EQ(SubtitleWndY, 720 - 256);
    Load("silent.scn");
    Frame();
    EXPECT_GT(SubtitleWndY, 720 - 256);
    EXPECT_FLOAT_EQ(NextBtn.y, SubtitleWndY + 112);
    // It stops once it has left the screen; the next scene's window starts
    // from there.
    Frames(40);
    const float parked = SubtitleWndY;
    EXPECT_GE(parked, 720);
    EXPECT_LT(parked, 720 + 128);
    Frames(10);
    EXPECT_FLOAT_EQ(SubtitleWndY, parked);
    // A frame long enough to carry it past its parking place parks it there,
    // and the next window slides in anew.
    SubtitleWndY = 700;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(SubtitleWndY, 720 + 128);
    EXPECT_FALSE(FinishedSubtitleAnim);
}

TEST_F(Story, NextActsOnReleaseAndHotspotsOnPress)
{
    Scene("talk.scn", {"Subtitle=S00", "AfterSound_Scn=\\Data\\Scenery\\after.scn", "HotSpot_0_X=640",
                       "HotSpot_0_Y=200", "HotSpot_W=100", "HotSpot_H=100",
                       "HotSpot_0_Scn=\\Data\\Scenery\\spot.scn"});
    Scene("after.scn", {"Subtitle=S02"});
    Scene("spot.scn", {"Subtitle=S03"});
    Load("talk.scn");
    Frames(40);
    ASSERT_TRUE(PlayedSnd);
    const float bx = NextBtn.x + NextBtn.Width / 2, by = NextBtn.y + NextBtn.Height / 2;
    EXPECT_FLOAT_EQ(NextBtn.x, 1280 - 180);
    EXPECT_FLOAT_EQ(NextBtn.y, 720 - 50);

    // Pressing on "Next" does nothing yet; the release moves on.
    Point(bx, by, true);
    Frames(3);
    EXPECT_EQ(SubID, "S00");
    EXPECT_TRUE(NextBtn.PointedAt);
    Point(bx, by, false);
    Frame();
    EXPECT_TRUE(ClickedNxt);
    Frame();
    EXPECT_EQ(SubID, "S02");
    EXPECT_FALSE(ClickedNxt);

    // A hotspot reacts to the press (right button too), not to a button held
    // from before or to its release.
    Load("talk.scn");
    Point(640, 200, false, true);
    Frame();
    EXPECT_EQ(SubID, "S03");

    Load("talk.scn");
    Point(300, 300, true);
    Frame();
    Point(640, 200, true); // held while moving on to the hotspot
    Frames(2);
    Point(640, 200, false);
    Frame();
    EXPECT_EQ(SubID, "S00");
}

TEST_F(Story, HotspotWithoutLinksHidesTheLaterOnes)
{
    Scene("two.scn", {"Subtitle=S00", "HotSpot_W=100", "HotSpot_H=100", "HotSpot_1_X=640", "HotSpot_1_Y=200",
                      "HotSpot_2_X=640", "HotSpot_2_Y=200", "HotSpot_2_Scn=\\Data\\Scenery\\spot.scn"});
    Scene("spot.scn", {"Subtitle=S03"});
    Load("two.scn");
    Point(640, 200, true);
    Frame();
    EXPECT_EQ(SubID, "S00");
    // With hotspot 1 moved away, the same press reaches hotspot 2.
    HotSpots[1].X = -10000;
    Point(640, 200, false);
    Frame();
    Point(640, 200, true);
    Frame();
    EXPECT_EQ(SubID, "S03");
}

TEST_F(Story, RuneStoneHotspotsOfVisitedPlacesNoLongerReact)
{
    for (int backdrop : {3, 5}) {
        SCOPED_TRACE(backdrop);
        Scene("hub.scn", {"Background=" + std::to_string(backdrop), "Subtitle=S08", "HotSpot_W=100", "HotSpot_H=100",
                          "HotSpot_4_X=640", "HotSpot_4_Y=200", "HotSpot_4_Scn=\\Data\\Scenery\\spot.scn"});
        Scene("spot.scn", {"Background=" + std::to_string(backdrop), "Subtitle=S03"});
        HotSpotProgress[4] = true;
        Load("hub.scn");
        FinishedFadeIn = true;
        Point(640, 200, false);
        Frame();
        Point(640, 200, true);
        Frame();
        EXPECT_EQ(SubID, backdrop == 3 ? "S08" : "S03");
        HotSpotProgress[4] = false;
        Load("hub.scn");
        Point(640, 200, false);
        Frame();
        Point(640, 200, true);
        Frame();
        EXPECT_EQ(SubID, "S03");
    }
}

TEST_F(Story, LinksToLevelsParkTheWindowAndStartTheLevel)
{
    InitInGame();
    IsStory = true;
    Scene("lvl.scn", {"Subtitle=S04", "HintTxt_Line0=H00a", "AfterSound_Lvl=\\Data\\GameModes\\Story\\L01.mwg"});
    Load("lvl.scn");
    Frames(40);
    EXPECT_GT(HintAlpha, 0.9f);
    Point(NextBtn.x + 20, NextBtn.y + 20, true);
    Frame();
    Point(NextBtn.x + 20, NextBtn.y + 20, false);
    Frames(2);
    EXPECT_EQ(currentState, gsInGame);
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Story\\L01.mwg");
    EXPECT_FLOAT_EQ(SubtitleWndY, 720 + 128);
    EXPECT_FLOAT_EQ(HintAlpha, 0);
    EXPECT_FALSE(ClickedNxt);

    // A hub hotspot's level records its place.
    currentState = gsStory;
    Scene("hub.scn", {"Background=3", "Subtitle=S08", "HotSpot_W=96", "HotSpot_H=96", "HotSpot_1_X=770",
                      "HotSpot_1_Y=225", "HotSpot_1_Lvl=\\Data\\GameModes\\Story\\H2.mwg"});
    Load("hub.scn");
    FinishedFadeIn = true;
    Point(770, 225, true);
    Frame();
    EXPECT_EQ(currentState, gsInGame);
    EXPECT_TRUE(HotSpotProgress[1]);
}

TEST_F(Story, CreditsEndTheStoryOnTheMenusCreditsPage)
{
    Scene("end.scn", {"Background=14", "Subtitle=ToBeCo", "AfterSound_Scn=Credits",
                      "PlaySnd=\\Audio\\Voice\\Scene_21.ogg"});
    Load("end.scn");
    Frames(40);
    ASSERT_TRUE(IsVoicePlaying());
    Point(NextBtn.x + 20, NextBtn.y + 20, true);
    Frame();
    Point(NextBtn.x + 20, NextBtn.y + 20, false);
    Frames(2);
    EXPECT_EQ(currentState, gsMenu);
    EXPECT_EQ(MState, msCredits);
    EXPECT_EQ(Backdrop_Type, 1);
    EXPECT_EQ(LevelType, 3);
    EXPECT_EQ(Mus, "\\Audio\\MainMenu.ogg");
    EXPECT_FALSE(IsVoicePlaying());
    EXPECT_FALSE(ClickedNxt);
}

// Hotspot boxes of one picture rectangle on each screen size.
struct Layout {
    int W, H;
    float x, y, w, h; // screen centre and size
};
class HotspotLayouts : public Story, public ::testing::WithParamInterface<Layout> {
protected:
    int ScreenW() const override { return GetParam().W; }
    int ScreenH() const override { return GetParam().H; }
};

TEST_P(HotspotLayouts, PictureBoxLandsOnTheDrawnPicture)
{
    const Layout l = GetParam();
    Scene("spot.scn", {"Subtitle=S00", "HotSpot_0_X=640", "HotSpot_0_Y=384", "HotSpot_W=128", "HotSpot_H=128",
                       "HotSpot_0_Scn=\\Data\\Scenery\\hit.scn"});
    Scene("hit.scn", {"Subtitle=S01"});
    Load("spot.scn");
    EXPECT_FLOAT_EQ(HotSpots[0].X, l.x);
    EXPECT_FLOAT_EQ(HotSpots[0].Y, l.y);
    EXPECT_FLOAT_EQ(HotSpots[0].W, l.w);
    EXPECT_FLOAT_EQ(HotSpots[0].H, l.h);
    EXPECT_FLOAT_EQ(NextBtn.Width, l.W > 800 ? 180 : 150);

    // The bounds are exclusive: the edge does nothing, one pixel inside hits.
    Point(l.x - l.w / 2, l.y, true);
    Frame();
    EXPECT_EQ(SubID, "S00");
    Point(l.x - l.w / 2 + 1, l.y, false);
    Frame();
    Point(l.x - l.w / 2 + 1, l.y, true);
    Frame();
    EXPECT_EQ(SubID, "S01");
}

INSTANTIATE_TEST_SUITE_P(Screens, HotspotLayouts,
                         ::testing::Values(Layout{1280, 720, 640, 384, 128, 128}, Layout{1024, 768, 512, 384, 128, 128},
                                           Layout{800, 600, 400, 300, 100, 100}));

} // namespace
