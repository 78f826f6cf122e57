// The profile window driven frame by frame: the name entry's keys and
// characters, the width and length limits, the buttons that stay dark while
// no player exists, rows, the delete question and the slide.
#include "FrontendFixture.h"

#include "LoadAssets.h"

#include <cmath>
#include <cstring>

using namespace frontend_test;

namespace {

class ProfileWindow : public FrontEnd {
protected:
    // Loads the given players (current slot 0) and opens the window until it rests.
    void Open(const std::vector<std::string>& players)
    {
        if (!players.empty())
            WriteList(players, 0);
        InitProfiles();
        DisplayProfiles();
        for (int i = 0; i < 60 && WndPY != WndTargetPY; i++)
            Frame(0, 0);
        ASSERT_EQ(WndPY, WndTargetPY);
        Frame(0, 0); // the buttons follow the resting window
    }
    void Frame(float x, float y, bool left = false, int key = 0, int chr = 0)
    {
        Input(x, y, left, false, key, chr);
        ProgressProfiles(0.016f);
    }
    // The engine's mouse position that hits the middle of a button or a row.
    static float PointX(float x, float w) { return x + w / 2 + 10; }
    static float PointY(float y, float h) { return y + h / 2 + 3; }
    void Click(int button)
    {
        const Btn& b = PBtns[button];
        const float x = PointX(b.x, b.Width), y = PointY(b.y, b.Height);
        Frame(x, y, true);
        Frame(x, y, false);
        Frame(0, 0);
    }
    void PressRow(int n)
    {
        const float x = PointX(WndPX + 64, 384), y = PointY(WndPY + 110 + 40 * n, 36);
        Frame(x, y, true);
        Frame(x, y, false);
    }
    void Type(int key, int chr = 0) { Frame(0, 0, false, key, chr); }
    void TypeText(const std::string& text)
    {
        for (char c : text)
            Type(c >= 'a' && c <= 'z' ? c - 32 : c, c);
    }
    std::string Text() const { return m_Text; }
};

TEST_F(ProfileWindow, NameEntryKeys)
{
    struct Step {
        int key, chr;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* text;
        int pos;
    };
    const int L = HGEK_LEFT, R = HGEK_RIGHT, D = HGEK_DELETE, B = HGEK_BACKSPACE;
    const std::vector<Case> cases = {
        {"letters and digits", {{'A', 'A'}, {'N', 'n'}, {'9', '9'}}, "An9", 3},
        {"other characters are ignored",
         {{'A', 'a'}, {0xBD, '-'}, {' ', ' '}, {0xBE, '.'}, {'2', '_'}, {'Z', 'Z'}, {0xC0, '`'}, {0xDB, '['}, {0, '@'}},
         "aZ",
         2},
        {"left stops at the start", {{'A', 'a'}, {'B', 'b'}, {L, 0}, {L, 0}, {L, 0}, {'C', 'c'}}, "cab", 1},
        {"right stops at the end", {{'A', 'a'}, {'B', 'b'}, {L, 0}, {R, 0}, {R, 0}, {'C', 'c'}}, "abc", 3},
        {"insert in the middle", {{'A', 'a'}, {'C', 'c'}, {L, 0}, {'B', 'b'}}, "abc", 2},
        {"delete at the end does nothing", {{'A', 'a'}, {'B', 'b'}, {D, 0}}, "ab", 2},
        {"delete under the cursor", {{'A', 'a'}, {'B', 'b'}, {L, 0}, {L, 0}, {D, 0}}, "b", 0},
        {"backspace at the start does nothing", {{'A', 'a'}, {L, 0}, {B, 0}}, "a", 0},
        {"backspace before the cursor", {{'A', 'a'}, {'B', 'b'}, {'C', 'c'}, {L, 0}, {B, 0}}, "ac", 1},
    };
    Open({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memset(m_Text, 0, sizeof m_Text);
        m_Pos = 0;
        Click(0);
        ASSERT_TRUE(Typing);
        for (const Step& s : c.steps)
            Type(s.key, s.chr);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(m_Pos, c.pos);
    }
}

TEST_F(ProfileWindow, EnterEscapeAndTheHeldMouse)
{
    Open({});
    Click(0);
    ASSERT_TRUE(Typing);
    EXPECT_EQ(TypeID, 0);
    // Empty: refused, the entry stays open.
    Type(HGEK_ENTER);
    EXPECT_TRUE(Typing);
    EXPECT_TRUE(NoProfileAtAll);
    // A key while a mouse button is held, or in the frame after, is ignored.
    Frame(0, 0, true, 'X', 'x');
    Frame(0, 0, false, 'Y', 'y');
    EXPECT_EQ(Text(), "");
    TypeText("Ann");
    Type(HGEK_ESCAPE);
    EXPECT_FALSE(Typing);
    EXPECT_EQ(Text(), "Ann");
    Type('B', 'b'); // closed: nothing is typed
    EXPECT_EQ(Text(), "Ann");

    Click(0);
    ASSERT_TRUE(Typing);
    Type(HGEK_ENTER);
    EXPECT_FALSE(Typing);
    EXPECT_TRUE(Profiles[0].HasProfile);
    EXPECT_EQ(Profiles[0].ProfileName, "Ann");
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_TRUE(IsProfileActive); // a creation leaves the window open

    // New again: the next free slot, the last typed name already in the entry;
    // a taken name is refused and the entry stays open.
    Click(0);
    EXPECT_TRUE(Typing);
    EXPECT_EQ(TypeID, 1);
    EXPECT_EQ(Text(), "Ann");
    Type(HGEK_ENTER);
    EXPECT_TRUE(Typing);
    EXPECT_FALSE(Profiles[1].HasProfile);
}

TEST_F(ProfileWindow, TheNameStopsAt200PixelsAnd63Characters)
{
    SKIP_WITHOUT_PACKS();
    ASSERT_NE(fnt_Med, nullptr);
    Open({});
    // A name exactly 200 pixels wide, from the font's own advances.
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<std::string> best(201);
    std::vector<bool> reach(201, false);
    reach[0] = true;
    for (int w = 0; w <= 200; w++) {
        if (!reach[w])
            continue;
        for (char c : chars) {
            const float a = fnt_Med->GetStringWidth(std::string(1, c).c_str());
            const int n = w + int(std::lround(a));
            if (a > 0 && std::fabs(a - std::round(a)) < 1e-4f && n <= 200 && !reach[n]) {
                reach[n] = true;
                best[n] = best[w] + c;
            }
        }
    }
    ASSERT_TRUE(reach[200]);
    ASSERT_EQ(fnt_Med->GetStringWidth(best[200].c_str()), 200.0f);
    Click(0);
    TypeText(best[200]);
    EXPECT_EQ(Text(), best[200]);
    // One more character anywhere is lost; the cursor stays.
    Type(HGEK_LEFT);
    const int pos = m_Pos;
    Type('I', 'i');
    EXPECT_EQ(Text(), best[200]);
    EXPECT_EQ(m_Pos, pos);

    // Without the font the width is 0: the name still stops at 63 characters.
    hgeFont* font = fnt_Med;
    fnt_Med = nullptr;
    memset(m_Text, 0, sizeof m_Text);
    m_Pos = 0;
    TypeText(std::string(70, 'w'));
    fnt_Med = font;
    EXPECT_EQ(Text(), std::string(63, 'w'));
    EXPECT_EQ(m_Pos, 63);
}

TEST_F(ProfileWindow, WithoutAPlayerOnlyNewReacts)
{
    WriteList({"Ann", "Bob"}, 3); // current slot free
    Open({});
    ASSERT_TRUE(NoProfileAtAll);
    for (int b : {1, 2, 3}) {
        Click(b);
        EXPECT_FALSE(PBtns[b].PointedAt) << b;
        EXPECT_TRUE(IsProfileActive) << b;
        EXPECT_FALSE(AskedDeletion) << b;
        EXPECT_FALSE(IsActive) << b; // no delete question
    }
    EXPECT_EQ(MState, msProfile);
    // Rows still highlight and select.
    PressRow(1);
    EXPECT_TRUE(Profiles[1].PointedAt);
    EXPECT_EQ(SelectedAProfile, 1);
    // A free row cannot be selected.
    PressRow(3);
    EXPECT_EQ(SelectedAProfile, 1);
}

TEST_F(ProfileWindow, SelectCancelAndAClickFromARowToAButton)
{
    Open({"Ann", "Bob", "Cid"});
    PrevState = msOptions;
    MState = msProfile;
    // Press on row 2, release over Select: the row is taken, then Select acts.
    const float rx = PointX(WndPX + 64, 384), ry = PointY(WndPY + 110 + 80, 36);
    Frame(rx, ry, true);
    Frame(PointX(PBtns[2].x, 200), PointY(PBtns[2].y, 55), true);
    Frame(PointX(PBtns[2].x, 200), PointY(PBtns[2].y, 55), false);
    EXPECT_EQ(SelectedAProfile, 2);
    EXPECT_EQ(CurrentProfileID, 2);
    EXPECT_EQ(CurrentUserName, "Cid");
    EXPECT_EQ(PuzzleCurrentLvl, 20);
    EXPECT_FALSE(IsProfileActive);
    EXPECT_EQ(MState, msOptions);
    EXPECT_EQ(Keys("ProfileList.ini", "MARWENTIDE PROFILES")["CurrentPr"], "2");

    // Opening again while it slides out reverses it from where it is.
    Frame(0, 0);
    const float y = WndPY;
    EXPECT_GT(y, WndTargetPY);
    DisplayProfiles();
    Frame(0, 0);
    EXPECT_LT(WndPY, y);
    for (int i = 0; i < 60; i++)
        Frame(0, 0);

    // Select while typing ends the entry; the text stays for the next New.
    MState = msProfile;
    PrevState = msMain;
    Click(0);
    TypeText("Dan");
    Click(3);
    EXPECT_FALSE(Typing);
    EXPECT_FALSE(IsProfileActive);
    EXPECT_EQ(MState, msMain);
    EXPECT_EQ(Text(), "Dan");
    EXPECT_FALSE(Profiles[3].HasProfile);
    for (int i = 0; i < 60; i++)
        Frame(0, 0);
    EXPECT_EQ(WndPY, 720.0f);
    EXPECT_FALSE(WasPrActive);
}

TEST_F(ProfileWindow, DeleteQuestion)
{
    Open({"Ann", "Bob"});
    PressRow(1);
    Frame(0, 0);
    Click(1);
    ASSERT_TRUE(AskedDeletion);
    ASSERT_TRUE(IsActive);
    // While the question is open nothing else in the window reacts.
    Click(3);
    EXPECT_TRUE(IsProfileActive);
    Chosen_No = true;
    Frame(0, 0);
    EXPECT_FALSE(AskedDeletion);
    EXPECT_FALSE(IsActive);
    EXPECT_TRUE(Profiles[1].HasProfile);
    EXPECT_TRUE(SaveExists("Bob.ini"));

    Click(1);
    ASSERT_TRUE(AskedDeletion);
    Chosen_Yes = true;
    Frame(0, 0);
    EXPECT_FALSE(AskedDeletion);
    EXPECT_FALSE(Chosen_Yes);
    EXPECT_FALSE(Profiles[1].HasProfile);
    EXPECT_FALSE(SaveExists("Bob.ini"));
    EXPECT_TRUE(SaveExists("Ann.ini"));
    EXPECT_TRUE(IsProfileActive);
}

TEST_F(ProfileWindow, NewWithFiveTakenSlotsOpensNoEntry)
{
    Open({"A", "B", "C", "D", "E"});
    Click(0);
    EXPECT_FALSE(Typing);
    TypeText("Fay");
    Type(HGEK_ENTER);
    for (int n = 0; n < 5; n++)
        EXPECT_EQ(Profiles[n].ProfileName, std::string(1, char('A' + n)));
    EXPECT_FALSE(SaveExists("Fay.ini"));
}

} // namespace
