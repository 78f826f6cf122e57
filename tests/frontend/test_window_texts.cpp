// The shipped texts of the trophy panel, the options window and the credits
// panel: every key in both languages, and each text fits its place in the
// font it is drawn in (measured with the game's own fonts).
#include "WindowsFixture.h"

namespace {

using windows_test::Screen;

struct Place {
    const char* Key;
    hgeFont** Font;
    float MaxWidth;
};

struct Table {
    const char* File;
    std::vector<Place> Places;
};

// Trophy titles are centred over their family (the Combo and Relaxed ones
// 154 pixels from the shelves' left edge); the next-tier texts over the
// 512-pixel separator. Option labels of the bars are centred 84 pixels left
// of the bar; the box labels run from 146 pixels to the window's right
// border. Credit headings are centred in the 512-pixel panel.
std::vector<Table> Tables()
{
    std::vector<Table> out;
    Table trophies{"Lng_Trophies.lng", {}};
    for (const char* key : {"T_Relaxed", "Relaxed", "T_Combo", "Combo_0", "Combo_1", "Combo_2", "T_Arcade", "Arcade_0",
                            "Arcade_1", "Arcade_2", "T_Puzzle", "Puzzle_0", "Puzzle_1", "Puzzle_2"})
        trophies.Places.push_back({key, &fnt_Med, 300});
    for (const char* key :
         {"Relaxed_Descript", "Combo_0_Descript", "Combo_1_Descript", "Combo_2_Descript", "Arcade_0_Descript",
          "Arcade_1_Descript", "Arcade_2_Descript", "Puzzle_0_Descript", "Puzzle_1_Descript", "Puzzle_2_Descript"})
        trophies.Places.push_back({key, &fnt_Med, 512});
    out.push_back(trophies);
    out.push_back({"Lng_Options.lng",
                   {{"WndTitle", &fnt_Med, 460},
                    {"MusicOff", &fnt_Sm, 160},
                    {"Music", &fnt_Sm, 160},
                    {"SoundOff", &fnt_Sm, 160},
                    {"Sound", &fnt_Sm, 160},
                    {"FullScrn", &fnt_Sm, 330},
                    {"Hints", &fnt_Sm, 330}}});
    out.push_back({"Lng_Credits.lng",
                   {{"GFX", &fnt_Sm, 460},
                    {"VA", &fnt_Sm, 460},
                    {"Snd_Design", &fnt_Sm, 460},
                    {"Story_Code_Mus", &fnt_Sm, 460}}});
    return out;
}

TEST(WindowTexts, EveryKeyIsThereInBothLanguagesAndFitsItsPlace)
{
    Screen screen;
    screen.Open(800, 600);
    if (IsSkipped())
        return;
    ASSERT_TRUE(fnt_Sm && fnt_Sm->IsLoaded() && fnt_Med && fnt_Med->IsLoaded());
    const size_t keyCounts[] = {24, 7, 4};
    const std::vector<Table> tables = Tables();
    for (const char* language : {"English", "Deutsch"}) {
        for (size_t t = 0; t < tables.size(); t++) {
            const Table& table = tables[t];
            SCOPED_TRACE(std::string(language) + "/" + table.File);
            hgeStringTable strings((std::string("Lng\\") + language + "\\" + table.File).c_str());
            EXPECT_EQ(strings.Count(), keyCounts[t]);
            for (const Place& p : table.Places) {
                const char* text = strings.GetString(p.Key);
                ASSERT_NE(text, nullptr) << p.Key;
                EXPECT_GT(strlen(text), 1u) << p.Key;
                const float width = (*p.Font)->GetStringWidth(text);
                EXPECT_LE(width, p.MaxWidth) << p.Key << " \"" << text << "\"";
                float rect[4], offset[2], advance;
                for (const char* c = text; *c; c++)
                    EXPECT_TRUE((*p.Font)->GetGlyph((unsigned char)*c, rect, offset, &advance))
                        << p.Key << ": no glyph for byte " << int((unsigned char)*c);
            }
        }
    }
    // The credited names fit the panel as well.
    for (const char* line : CreditLines)
        EXPECT_LE(fnt_Sm->GetStringWidth(line), 460) << line;
}

} // namespace
