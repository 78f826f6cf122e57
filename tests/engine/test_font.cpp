// Bitmap fonts: the description's format and bad input, the picture found
// beside the description, string widths, word wrap, alignment and colour
// drawn through both renderer backends.
#include "font.h"

#include "RendererFixture.h"
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Glyphs: blank 6 wide, 'A' 8 x 16 advancing 10, 'B' advancing 12, 'W' 16
// wide drawn 2 right of the pen advancing 20, 0xE9 advancing 9.
const char* kDescription = "# test font\n"
                           "picture=Mwt_Test.png\n"
                           "height=16\n"
                           "glyph=32 0 0 0 0 0 0 6\n"
                           "glyph=65 0 0 8 16 0 0 10\n"
                           "glyph=66 8 0 8 16 0 0 12\n"
                           "glyph=87 16 0 16 16 2 0 20\n"
                           "glyph=233 32 0 8 16 0 0 9\n";

void WriteWhitePng(const std::string& path, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class FontTest : public mwt_test::RendererFixture {
protected:
    void SetUp() override
    {
        if (!StartEngine(200, 120))
            return;
        dir.Write("Fonts/Mwt_Test.fnt", kDescription);
        WriteWhitePng(dir.Path() + "/Fonts/Mwt_Test.png", 64, 16);
        // A Windows-style name: the picture is looked for in the same folder.
        font = std::make_unique<hgeFont>((dir.Path() + "\\Fonts\\Mwt_Test.fnt").c_str());
        ASSERT_TRUE(font->IsLoaded());
    }
    void TearDown() override
    {
        font.reset();
        RendererFixture::TearDown();
    }
    DWORD Px(int x, int y) { return hge->Gfx_GetPixel(x, y) | 0xFF000000; }

    mwt_test::TempDir dir;
    std::unique_ptr<hgeFont> font;
};

MWT_RENDERER_TESTS(FontTest);

TEST_P(FontTest, DescriptionFormatAndBadInput)
{
    hgeFont f(nullptr);
    EXPECT_FALSE(f.IsLoaded());
    std::string text = "\xEF\xBB\xBF# comment line\r\n"
                       "glyph=65 1 2 3 4 5 6 7\n"
                       "glyph=66 1 2 3 4 5 6\n"          // seven numbers: skipped
                       "glyph=0 1 2 3 4 5 6 7\n"         // code out of range
                       "glyph=256 1 2 3 4 5 6 7\n"       // code out of range
                       "glyph=67.5 1 2 3 4 5 6 7\n"      // not a whole code
                       "glyph=68 1 2 -3 4 5 6 7\n"       // negative width
                       "glyph=69 x 2 3 4 5 6 7\n"        // not a number
                       " glyph = 70 1 2 3 4 5 6 7 extra\n" // blanks and a tail: accepted
                       "\tglyph=71 1.5 2 3 4 -1 -2 7.25\r\n"
                       "#glyph=72 1 2 3 4 5 6 7\n"
                       "Glyph=73 1 2 3 4 5 6 7\n"        // keys are lower case
                       "colour=red\n"
                       "no key value pair\n"
                       "height=abc\n"
                       "height=-5\n"
                       "height=20\r\n"
                       "height=\n"
                       "glyph=233 1 2 3 4 5 6 7\n"
                       "glyph=65 9 9 9 9 9 9 11\n"       // a later line replaces
                       "picture=  Pic Name.png  \r\n";
    EXPECT_EQ(f.ParseDescription(text.data(), text.size()), "Pic Name.png");
    EXPECT_EQ(f.GetHeight(), 20.0f);
    struct Case {
        int code;
        bool present;
        float x, xoff, yoff, advance;
    };
    const Case cases[] = {
        {65, true, 9, 9, 9, 11},  {66, false, 0, 0, 0, 0}, {67, false, 0, 0, 0, 0},        {68, false, 0, 0, 0, 0},
        {69, false, 0, 0, 0, 0},  {70, true, 1, 5, 6, 7},  {71, true, 1.5f, -1, -2, 7.25f}, {72, false, 0, 0, 0, 0},
        {73, false, 0, 0, 0, 0},  {233, true, 1, 5, 6, 7}, {0, false, 0, 0, 0, 0},          {255, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float rect[4], off[2], adv;
        ASSERT_EQ(f.GetGlyph((unsigned char)c.code, rect, off, &adv), c.present) << "code " << c.code;
        if (!c.present)
            continue;
        EXPECT_EQ(rect[0], c.x) << c.code;
        EXPECT_EQ(off[0], c.xoff) << c.code;
        EXPECT_EQ(off[1], c.yoff) << c.code;
        EXPECT_EQ(adv, c.advance) << c.code;
    }
    // Not loaded: it measures nothing, whatever it parsed.
    EXPECT_EQ(f.GetStringWidth("AAA"), 0.0f);
}

TEST_P(FontTest, UnreadableFontsExistDrawNothingAndMeasureZero)
{
    hgeFont missing((dir.Path() + "\\Fonts\\Nothing.fnt").c_str());
    EXPECT_FALSE(missing.IsLoaded());
    dir.Write("Fonts/NoPicture.fnt", "picture=Absent.png\nheight=16\nglyph=65 0 0 8 16 0 0 10\n");
    hgeFont noPicture((dir.Path() + "/Fonts/NoPicture.fnt").c_str());
    EXPECT_FALSE(noPicture.IsLoaded());
    dir.Write("Fonts/NoHeight.fnt", "picture=Mwt_Test.png\nglyph=65 0 0 8 16 0 0 10\n");
    hgeFont noHeight((dir.Path() + "/Fonts/NoHeight.fnt").c_str());
    EXPECT_FALSE(noHeight.IsLoaded());

    ASSERT_TRUE(hge->Gfx_BeginScene());
    for (hgeFont* f : {&missing, &noPicture, &noHeight}) {
        EXPECT_EQ(f->GetStringWidth("AAA"), 0.0f);
        f->Render(10, 10, HGETEXT_LEFT, "AAA");
        f->RenderBox(0, 0, 200, 120, HGETEXT_LEFT, "AAA AAA");
    }
    font->Render(10, 10, HGETEXT_LEFT, nullptr);
    font->RenderBox(0, 0, 200, 120, HGETEXT_LEFT | HGETEXT_MIDDLE, nullptr);
    for (int y = 0; y < 120; y += 2)
        for (int x = 0; x < 200; x += 2)
            ASSERT_EQ(Px(x, y), 0xFF000000u) << x << "," << y;
    hge->Gfx_EndScene();
}

TEST_P(FontTest, StringWidths)
{
    struct Case {
        const char* text;
        bool multiline;
        float want;
    };
    const Case cases[] = {
        {"AB", true, 22},         {"A B", true, 28},       {"AB\nWWW", true, 60}, {"AB\nWWW", false, 22},
        {"WWW\nAB", false, 60},   {"A\nWWW\nB", true, 60}, {"", true, 0},         {"\n\n", true, 0},
        {"A\xE9", true, 19},      {"AZ", true, 10},        {"100%", true, 0},     {"A\r\nB", true, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->GetStringWidth(c.text, c.multiline), c.want) << '"' << c.text << '"';
    EXPECT_EQ(font->GetStringWidth(nullptr), 0.0f);
    EXPECT_EQ(font->GetStringWidth(nullptr, false), 0.0f);
}

TEST_P(FontTest, WordWrap)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"AA AA AA", 46, {"AA AA", "AA"}}, // "AA AA" is exactly 46
        {"AA AA AA", 45, {"AA", "AA", "AA"}},
        {"AA AA AA", 1000, {"AA AA AA"}},
        {"A WWWWW A", 30, {"A", "WWWWW", "A"}}, // an over-long word stands alone
        {"WWWWW", 1, {"WWWWW"}},
        {"AA\nAA AA", 100, {"AA", "AA AA"}},
        {"AA   AA", 25, {"AA", "AA"}}, // the blanks at a break go
        {"AA   AA", 100, {"AA   AA"}}, // inside a line they stay
        {"AA \nB", 100, {"AA", "B"}},
        {"AA\n\nAA", 100, {"AA", "", "AA"}},
        {" AA", 100, {" AA"}},
        {"", 100, {""}},
        {"\n", 100, {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->WrapText(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

TEST_P(FontTest, RenderAlignsAndTints)
{
    ASSERT_TRUE(hge->Gfx_BeginScene());
    font->SetColor(0xFF00FF00);
    font->Render(50, 20, HGETEXT_CENTER | HGETEXT_TOP, "AB"); // 22 wide: from 39
    EXPECT_EQ(Px(40, 28), 0xFF00FF00u);
    EXPECT_EQ(Px(48, 28), 0xFF000000u); // between the glyphs
    EXPECT_EQ(Px(56, 28), 0xFF00FF00u);
    EXPECT_EQ(Px(58, 28), 0xFF000000u);
    EXPECT_EQ(Px(38, 28), 0xFF000000u);
    EXPECT_EQ(Px(40, 19), 0xFF000000u); // top at y
    EXPECT_EQ(Px(40, 21), 0xFF00FF00u);
    EXPECT_EQ(Px(40, 37), 0xFF000000u);

    font->SetColor(0xFFFFFFFF);
    font->Render(100, 60, HGETEXT_LEFT, "W\nA"); // the glyph offset applies
    EXPECT_EQ(Px(101, 65), 0xFF000000u);
    EXPECT_EQ(Px(103, 65), 0xFFFFFFFFu);
    EXPECT_EQ(Px(101, 81), 0xFFFFFFFFu); // second line, one line height down
    font->Render(199, 119, HGETEXT_RIGHT | HGETEXT_BOTTOM, "A");
    EXPECT_EQ(Px(190, 110), 0xFFFFFFFFu);
    EXPECT_EQ(Px(188, 110), 0xFF000000u);

    font->SetColor(0x80FFFFFF); // alpha fades the glyphs
    font->Render(10, 100, HGETEXT_LEFT, "A");
    EXPECT_NEAR(int(GETR(Px(13, 108))), 128, 3);
    hge->Gfx_EndScene();
}

TEST_P(FontTest, RenderBoxWrapsAndPlacesTheBlock)
{
    ASSERT_TRUE(hge->Gfx_BeginScene());
    // Three lines of "AA" at 0, 16 and 32 below the box's top.
    font->RenderBox(120, 0, 45, 20, HGETEXT_LEFT | HGETEXT_TOP, "AA AA AA");
    EXPECT_EQ(Px(121, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Px(131, 17), 0xFFFFFFFFu);
    EXPECT_EQ(Px(131, 33), 0xFFFFFFFFu); // past the box's bottom, still drawn
    EXPECT_EQ(Px(150, 1), 0xFF000000u);  // the third word is not on line one
    EXPECT_EQ(Px(121, 49), 0xFF000000u);

    // One line centred in an 80 high box: top at 40 + 32.
    font->RenderBox(0, 40, 100, 80, HGETEXT_LEFT | HGETEXT_MIDDLE, "A");
    EXPECT_EQ(Px(1, 70), 0xFF000000u);
    EXPECT_EQ(Px(1, 73), 0xFFFFFFFFu);
    EXPECT_EQ(Px(1, 87), 0xFFFFFFFFu);
    EXPECT_EQ(Px(1, 89), 0xFF000000u);

    // Centred horizontally in the box: "AB" (22) in 100 from 40: 79..101.
    font->RenderBox(40, 0, 100, 16, HGETEXT_CENTER, "AB");
    EXPECT_EQ(Px(78, 8), 0xFF000000u);
    EXPECT_EQ(Px(80, 8), 0xFFFFFFFFu);
    hge->Gfx_EndScene();
}

} // namespace
