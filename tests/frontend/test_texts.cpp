// The menu's and the profile window's texts, in every language, measured
// with the real fonts against the buttons, lines and panels they stand in.
#include "FrontendFixture.h"

#include "LoadAssets.h"

using namespace frontend_test;

namespace {

class Texts : public FrontEnd {
protected:
    static float Width(hgeFont* font, const char* text) { return font->GetStringWidth(text, false); }
    // The widest line of a text with line breaks.
    static float WidestLine(hgeFont* font, const std::string& text)
    {
        float widest = 0;
        for (const std::string& line : mwt_test::Lines(text))
            widest = std::max(widest, Width(font, line.c_str()));
        return widest;
    }
};

TEST_F(Texts, EveryCaptionFitsItsPlaceInEveryLanguage)
{
    SKIP_WITHOUT_PACKS();
    ASSERT_NE(fnt_Sm, nullptr);
    ASSERT_NE(fnt_Med, nullptr);
    const char* const menuButtons[] = {"New_Game",    "Options",   "Trophies",     "Credits",
                                       "Exit_Game",   "Mode_Main", "Mode_Relaxed", "Mode_Arcade",
                                       "Mode_Puzzle", "Back",      "D_Yes",        "D_No"};
    const char* const menuKeys[] = {
        "New_Game",    "Options", "Trophies",      "Credits", "Exit_Game", "Mode_Main", "Mode_Relaxed",  "Mode_Arcade",
        "Mode_Puzzle", "Back",    "Hint_Question", "D_Yes",   "D_No",      "Welcome",   "Change_Player", "Lang"};
    const char* const profileKeys[] = {"New",           "Delete",          "Select", "Cancel", "Players",
                                       "Type_Instruct", "Delete_Question", "D_Yes",  "D_No",   "stranger"};
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        CurrentLngName = language;
        hgeStringTable menu(LngTablePath("Lng_Menu.lng").c_str());
        hgeStringTable profile(LngTablePath("Lng_Profile.lng").c_str());
        for (const char* key : menuKeys)
            EXPECT_STRNE(LngText(&menu, key), "") << key;
        for (const char* key : profileKeys)
            EXPECT_STRNE(LngText(&profile, key), "") << key;

        // Buttons are 200 wide; their ends carry rivets.
        for (const char* key : menuButtons)
            EXPECT_LE(Width(fnt_Sm, LngText(&menu, key)), 170) << key << ": " << LngText(&menu, key);
        for (const char* key : {"New", "Delete", "Select", "Cancel", "D_Yes", "D_No"})
            EXPECT_LE(Width(fnt_Sm, LngText(&profile, key)), 170) << key << ": " << LngText(&profile, key);

        // Titles across the 512-wide windows, questions in the decision
        // window (two lines at most between its top and its buttons).
        EXPECT_LE(Width(fnt_Med, LngText(&profile, "Players")), 460);
        EXPECT_LE(Width(fnt_Sm, LngText(&profile, "Type_Instruct")), 460);
        EXPECT_LE(Width(fnt_Med, LngText(&menu, "Lang")), 460);
        for (const char* q : {LngText(&menu, "Hint_Question"), LngText(&profile, "Delete_Question")}) {
            EXPECT_LE(WidestLine(fnt_Sm, q), 470) << q;
            EXPECT_LE(mwt_test::Lines(q).size(), 2u) << q;
        }

        // The player panel: half as wide as the caption less 64, clear of the
        // buttons of the small layout (which start 220 from the right edge),
        // and wide enough for the welcome of a stranger or an eight-letter name.
        const float cw = Width(fnt_Sm, LngText(&menu, "Change_Player"));
        EXPECT_GT(cw, 64);
        const float half = cw - 64;
        EXPECT_LT(400 + half, 800 - 220) << cw;
        for (const std::string& name : {std::string(LngText(&profile, "stranger")), std::string("Wolfgang")}) {
            const std::string welcome = std::string(LngText(&menu, "Welcome")) + ", " + name + "!";
            EXPECT_LE(Width(fnt_Med, welcome.c_str()), 2 * half - 40) << welcome;
        }
    }
}

} // namespace
