// The board half of the play field's drawing, on screen in each layout:
// where the tiles and elements stand, the theme's rocks and bombs, the fade,
// the outline of the board shape and the theme frame, frost, explosions and
// bolts.
#include "DrawFixture.h"

#include "GameMode.h"
#include "InGame.h"

#include <cmath>

using namespace draw_test;

namespace {

// Runs its tests once per layout. Expected positions are computed from the Layout numbers rather
// than from the game's own geometry globals, so an error in those cannot cancel itself out.
class Board : public DrawnField, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override { Start(GetParam().W, GetParam().H); }
    const Layout& L() const { return GetParam(); }
    bool Large() const { return L().W > 800; }
    // Every cell off the board and empty: a black field to draw one thing on.
    static void NoBoard()
    {
        // Positions are left alone, so a cell given a code or an explosion afterwards still draws
        // at its home. Being off the board does not hide an element while ElementAlphas is 1.
        for (int x = 0; x < MaxBoardW; x++)
            for (int y = 0; y < MaxBoardH; y++) {
                Elements[x][y].DisabledTile = true;
                Elements[x][y].Element = 0;
            }
    }
    // The cell's home (the centre animations are drawn about in the large layout).
    float HomeX(int x) const { return float((x + 1) * L().TS + L().OriginX - 15); }
    // At 1280 by 720 cell 0 gives 59 + 41 - 15 = 85, about the middle of a tile that starts at 56
    // and is 56 px high.
    float HomeY(int y) const { return float((y + 1) * L().TS + L().OriginY - 15); }
    // The centre of the small layout's animations.
    float SmallX(int x) const { return float((x + 1) * L().TS + L().OriginX + L().TZ / 2 - 35); }
    // At 800 by 600 TZ / 2 is 23, so this centre lies 3 px beyond the home: for row 0, 47 + 47 +
    // 23 - 35 = 82 against 79.
    float SmallY(int y) const { return float((y + 1) * L().TS + L().OriginY + L().TZ / 2 - 35); }
};

TEST_P(Board, PlainTilesStartAtTheFirstCellAndRepeatAtTheCellPitch)
{
    // Stays hidden until the test ends, so the theme frame can neither cover the outer tiles nor
    // colour the gap sampled below.
    Hidden<hgeSprite> frame(Spr_Earth_Frame);
    const Box tiles = DrawnBy(Tile);
    const int x0 = L().OriginX + 15, y0 = L().OriginY + 15;
    const float w = Large() ? 55.769f : 43.615f, h = Large() ? 56.0f : 43.8f;
    // The tile picture has a one-pixel clear rim.
    EXPECT_NEAR(tiles.x1, x0 + 1, 0.5) << tiles;
    EXPECT_NEAR(tiles.y1, y0 + 1, 0.5) << tiles;
    // The last column starts 12 pitches after the first, and the box is inclusive, hence the - 1.
    // At 1280 by 720: 258 + 708 + 55.769 - 1 = 1020.8.
    EXPECT_NEAR(tiles.x2, x0 + 12 * L().TS + w - 1, 1.0) << tiles;
    EXPECT_NEAR(tiles.y2, y0 + 9 * L().TS + h - 1, 1.0) << tiles;
    // Between the first two tiles of a row the backdrop shows through.
    Render();
    // At 1280 by 720 the first tile ends near 314 and the second starts at 317, so the sample at
    // 258 + 56 + 1 = 315 falls between them.
    const int gapX = x0 + int(std::ceil(w)) + 1, midY = y0 + int(h / 2);
    EXPECT_EQ(Pixel(gapX, midY) & 0xFFFFFF, 0u) << "tile pitch";
    EXPECT_NE(Pixel(x0 + 3, midY) & 0xFFFFFF, 0u);
    EXPECT_NE(Pixel(x0 + L().TS + 3, midY) & 0xFFFFFF, 0u);
}

TEST_P(Board, AnElementAtRestCoversItsCellsTile)
{
    NoBoard();
    Elements[0][0].DisabledTile = false;
    Elements[0][0].Element = etEarthRed;
    Elements[0][0].PosX = HomeX(0);
    Elements[0][0].PosY = HomeY(0);
    const Box pic = DrawnBy(ElementSpr[etEarthRed]);
    ASSERT_FALSE(pic.Empty());
    const int x0 = L().OriginX + 15, y0 = L().OriginY + 15;
    const int w = Large() ? 56 : 44;
    EXPECT_GE(pic.x1, x0);
    EXPECT_GE(pic.y1, y0);
    EXPECT_LE(pic.x2, x0 + w);
    EXPECT_LE(pic.y2, y0 + w);
    EXPECT_GT(pic.x2 - pic.x1, w / 2) << pic;
}

// For a level theme and an element code, the ElementSpr index whose picture must appear.
struct ThemedPicture {
    int theme, code, slot;
};

TEST_P(Board, RocksAndBombsShowTheThemesPicture)
{
    const ThemedPicture cases[] = {{1, etRock, 7}, {2, etRock, 27}, {3, etRock, 19},
                                   {1, etBomb, 8}, {2, etBomb, 28}, {3, etBomb, 18}};
    for (const ThemedPicture& c : cases) {
        LevelType = c.theme;
        Elements[4][4].Element = c.code;
        // All six candidate slots are tried in every case, so a picture from another theme fails
        // the test just as a missing one does.
        for (int slot : {7, 8, 18, 19, 27, 28}) {
            const Box drawn = DrawnBy(ElementSpr[slot]);
            EXPECT_EQ(!drawn.Empty(), slot == c.slot) << "theme " << c.theme << " code " << c.code << " slot " << slot;
        }
    }
    // Another theme value draws neither.
    LevelType = 0;
    Elements[4][4].Element = etRock;
    for (int slot : {7, 19, 27})
        EXPECT_TRUE(DrawnBy(ElementSpr[slot]).Empty()) << slot;
}

TEST_P(Board, TheLightningTileIsTheAnimationAndCodesWithoutAPictureDrawNothing)
{
    Elements[2][2].Element = etLightning;
    EXPECT_FALSE(DrawnBy(P_Lightning).Empty());
    // Slot 19 is the rock picture of theme 3, the theme Start sets here; the lightning code must
    // not fall back to it.
    EXPECT_TRUE(DrawnBy(ElementSpr[19]).Empty());

    Elements[2][2].Element = 0;
    Render();
    // The frame with code 0 is the reference: a code without a picture has to leave every pixel as
    // it is here. The list includes a negative code.
    const std::vector<DWORD> empty = Frame();
    for (int code : {int(etLightningVertical), 32, 47, 48, 60, -3}) {
        Elements[2][2].Element = code;
        Render();
        EXPECT_TRUE(Changed(empty, Frame()).Empty()) << code;
    }
}

TEST_P(Board, WhileTheFieldFadesEveryElementShowsItsOpacityAndOnesOffTheBoardNone)
{
    Elements[1][1].Element = etEarthBlue;
    Elements[1][1].Alpha = 0.2f;
    ElementAlphas = 0.5f;
    Render();
    // Reads the colour that the last draw left on the sprite, which works because only one cell
    // uses this picture. During the fade the field's 0.5 gives 127 and the cell's own 0.2 is
    // ignored; at full opacity 0.2 * 255 = 51 applies.
    EXPECT_NEAR(GETA(ElementSpr[etEarthBlue]->GetColor()), 127, 1);
    EXPECT_NEAR(GETA(Tile->GetColor()), 127, 1);
    ElementAlphas = 1;
    Render();
    EXPECT_NEAR(GETA(ElementSpr[etEarthBlue]->GetColor()), 51, 1) << "its own opacity at full opacity";

    // An element on a cell off the board appears only at full opacity.
    NoBoard();
    Elements[6][6].Element = etEarthGreen;
    // Just below 1 is already enough to hide it: the rule is full opacity or nothing, not a
    // gradual fade.
    ElementAlphas = 0.99f;
    EXPECT_TRUE(DrawnBy(ElementSpr[etEarthGreen]).Empty());
    ElementAlphas = 1;
    EXPECT_FALSE(DrawnBy(ElementSpr[etEarthGreen]).Empty());
}

TEST_P(Board, BackgroundTilesReplaceThePlainTile)
{
    GM_HasBck = true;
    // A value of 1 selects the background tile, -1 selects no tile at all, and the cells left at 0
    // keep the plain one.
    Bck_TileElements[3][2] = 1;
    Bck_TileElements[4][2] = -1;
    const Box bck = DrawnBy(BckTile);
    // The background tile starts 2 px before the plain one (13 against 15) and is 4 px wider, so
    // it overlaps the plain tile's place on both sides.
    const int x = 3 * L().TS + L().OriginX + 13, y = 2 * L().TS + L().OriginY + 13;
    EXPECT_NEAR(bck.x1, x + 1, 0.5) << bck;
    EXPECT_NEAR(bck.y1, y + 1, 0.5) << bck;
    EXPECT_NEAR(bck.x2, x + (Large() ? 59.769 : 47.615) - 1, 1.0) << bck;
    // Neither kind of tile on the cell with the negative value.
    Render();
    const std::vector<DWORD> all = Frame();
    Hidden<hgeSprite> hideTile(Tile);
    Render();
    const Box plain = Changed(all, Frame());
    // A point 20 px inside the plain tile's place in column 4, at (514, 194) for 1280 by 720.
    // Subtracting TS gives the same point in column 3, which has the background tile.
    const int cx = 4 * L().TS + L().OriginX + 15 + 20, cy = 2 * L().TS + L().OriginY + 15 + 20;
    EXPECT_EQ(all[size_t(cy) * size_t(W) + size_t(cx)] & 0xFFFFFF, 0u) << "cell with a negative background value";
    // No render has happened since the plain tile was hidden, so Frame still returns that second
    // picture. An equal pixel in both means the plain tile adds nothing there.
    EXPECT_EQ(all[size_t(cy) * size_t(W) + size_t(cx - L().TS)] & 0xFFFFFF,
              Frame()[size_t(cy) * size_t(W) + size_t(cx - L().TS)] & 0xFFFFFF)
        << "the background tile's cell shows no plain tile";
    EXPECT_FALSE(plain.Empty());
}

// A disabled column from top to bottom: the cells beside it get the straight
// edge pieces, in the top and bottom rows too; no corner pieces anywhere.
TEST_P(Board, AFullHeightGapGetsStraightEdgesOnBothSides)
{
    // The edge pieces belong to the enabled cells beside the gap, columns 4 and 6, not to the
    // disabled column itself.
    for (int y = 0; y < MaxBoardH; y++)
        Elements[5][y].DisabledTile = true;
    const int x0Left = 5 * L().TS + L().OriginX - 49;  // x0 of column 4
    const int x0Right = 7 * L().TS + L().OriginX - 49; // x0 of column 6
    // In the small layout the left edge piece begins at least 10 px further inside its cell's box.
    const int add = Large() ? 0 : 10;
    // Piece 5 closes the right side of column 4 and piece 4 the left side of column 6; the
    // variables are named after the side of the cell.
    const Box right = DrawnBy(FrameSpr[5]);
    ASSERT_FALSE(right.Empty());
    EXPECT_GE(right.x1, x0Left - 6);
    EXPECT_LE(right.x2, x0Left + 68);
    const Box left = DrawnBy(FrameSpr[4]);
    ASSERT_FALSE(left.Empty());
    EXPECT_GE(left.x1, x0Right + add);
    EXPECT_LE(left.x2, x0Right + 74);
    // Both run the full height: from the first row's piece to the last row's.
    const int y0Top = L().TS + L().OriginY - 49, y0Bottom = 10 * L().TS + L().OriginY - 49;
    // At 1280 by 720 the first row's box starts at 59 + 41 - 49 = 51 and the last row's at 590 +
    // 41 - 49 = 582, so each edge must begin above 71 and reach below 632.
    for (const Box& b : {right, left}) {
        EXPECT_LT(b.y1, y0Top + 20) << b;
        EXPECT_GT(b.y2, y0Bottom + 50) << b;
    }
    for (int k : {0, 1, 2, 3, 6, 7})
        EXPECT_TRUE(DrawnBy(FrameSpr[k]).Empty()) << "piece " << k;
}

TEST_P(Board, ASingleGapGetsItsFourCornersAndNothingOnItsNeighbours)
{
    Elements[6][4].DisabledTile = true;
    // This is the box of the gap cell itself, (607, 287) at 1280 by 720. A lone gap is outlined by
    // pieces 0 to 3 drawn inside it, whereas a full-height gap is outlined on its neighbours.
    const int x0 = 7 * L().TS + L().OriginX - 49, y0 = 5 * L().TS + L().OriginY - 49;
    for (int k = 0; k < 4; k++) {
        const Box b = DrawnBy(FrameSpr[k]);
        ASSERT_FALSE(b.Empty()) << k;
        EXPECT_GE(b.x1, x0 - 8) << k << " " << b;
        EXPECT_LE(b.x2, x0 + 74) << k << " " << b;
        EXPECT_GE(b.y1, y0 - 8) << k << " " << b;
        EXPECT_LE(b.y2, y0 + 74 + 12) << k << " " << b;
    }
    for (int k = 4; k < 8; k++)
        EXPECT_TRUE(DrawnBy(FrameSpr[k]).Empty()) << "piece " << k;
}

TEST_P(Board, OutlinePiecesComeFromTheThemesSet)
{
    Elements[6][4].DisabledTile = true;
    // Each set holds eight pieces, and a theme's set starts at this index into FrameSpr. The entry
    // for 0 only keeps the array indexed by LevelType; the loop starts at 1.
    const int offsets[] = {0, 8, 16, 0}; // LevelType 0 (none), 1 Ice, 2 Air, 3 Earth
    for (int theme = 1; theme <= 3; theme++) {
        LevelType = theme;
        // Checks the first piece of all three sets, so drawing two sets at once would fail as
        // well.
        for (int set = 0; set < 3; set++)
            EXPECT_EQ(!DrawnBy(FrameSpr[8 * set]).Empty(), 8 * set == offsets[theme]) << theme << " " << set;
    }
}

TEST_P(Board, TheThemeFrameNeedsAnEnabledCellOnTheGridsEdge)
{
    // Takes the whole outer ring off the board and leaves an inner field of 11 by 8 cells.
    for (int x = 0; x < MaxBoardW; x++)
        for (int y = 0; y < MaxBoardH; y++)
            Elements[x][y].DisabledTile = x == 0 || x == 12 || y == 0 || y == 9;
    EXPECT_TRUE(DrawnBy(Spr_Earth_Frame).Empty());
    EXPECT_FALSE(DrawnBy(FrameSpr[6]).Empty()) << "the outline alone shows the shape";
    // One enabled cell in the last column is enough to bring the whole theme frame back.
    Elements[12][5].DisabledTile = false;
    const Box frame = DrawnBy(Spr_Earth_Frame);
    ASSERT_FALSE(frame.Empty());
    EXPECT_GE(frame.x1, L().OriginX);
    EXPECT_GE(frame.y1, L().OriginY);
}

TEST_P(Board, ANewlyFrozenCellShowsThirtyTwoFramesOfFrostOverTheStaticIce)
{
    Elements[5][5].IsFrozen = true;
    FreezeAnim[5][5] = 1;
    std::vector<int> shown;
    // Each Render advances the counter by one, so the loop renders exactly once per pass; DrawnBy
    // would use up two steps. The first pass finds 1, shows picture 1 and leaves 2; pass 31 shows
    // picture 31 and leaves 32; the last shows picture 0 and sets the counter to 0.
    for (int i = 0; i < 32; i++) {
        Render();
        shown.push_back(P_Frozen_Created->GetFrame());
        EXPECT_EQ(FreezeAnim[5][5], i < 31 ? i + 2 : 0) << i;
    }
    for (int i = 0; i < 31; i++)
        EXPECT_EQ(shown[size_t(i)], i + 1);
    EXPECT_EQ(shown[31], 0);
    // Then it rests; the ice stays.
    P_Frozen_Created->SetFrame(7);
    // With the counter at 0 the drawing must not touch the animation, so the 7 set by hand
    // survives the frame.
    Render();
    EXPECT_EQ(P_Frozen_Created->GetFrame(), 7);
    const Box ice = DrawnBy(FrozenTile);
    // At 1280 by 720 the ice starts at 295 + 243 + 13 = 551 and is 60 px wide; at 800 by 600 it
    // starts at 282 + 76 - 35 = 323 and is 46 px wide.
    const int x = Large() ? 5 * L().TS + L().OriginX + 13 : 6 * L().TS + L().OriginX - 35;
    EXPECT_NEAR(ice.x1, x + 1, 1.0) << ice;
    EXPECT_NEAR(ice.x2, x + (Large() ? L().TZ + 4 : L().TZ) - 1, 1.5) << ice;
    // Off the board the ice shows only in the small layout.
    Elements[5][5].DisabledTile = true;
    EXPECT_EQ(DrawnBy(FrozenTile).Empty(), Large());
}

TEST_P(Board, BoltsSpanTheirRowOrColumnAndFadeWithTheirFrame)
{
    NoBoard();
    Elements[4][3].ExploType = etLightning;
    // A bolt's opacity is 255 minus its explosion frame: frame 128 gives 127, frame 0 gives 255,
    // and frame 255 leaves nothing to draw.
    Elements[4][3].CurrentExploFrame = 128;
    const Box horz = DrawnBy(P_Electricity_Horz);
    EXPECT_NEAR(GETA(P_Electricity_Horz->GetColor()), 127, 1);
    // The span depends on the screen, not on the cell's column: 268 to 1018 at 1280 wide. The
    // picture has to fill more than nine tenths of it, here over 675 px.
    const int x1 = Large() ? L().W / 2 - 372 : L().W / 2 - 300, x2 = Large() ? L().W / 2 + 378 : L().W / 2 + 300;
    const float cy = Large() ? HomeY(3) : SmallY(3);
    EXPECT_GE(horz.x1, x1) << horz;
    EXPECT_LE(horz.x2, x2) << horz;
    EXPECT_GT(horz.x2 - horz.x1, (x2 - x1) * 9 / 10) << horz;
    EXPECT_GE(horz.y1, cy - 32) << horz;
    EXPECT_LE(horz.y2, cy + 32) << horz;

    Elements[4][3].ExploType = etLightningVertical;
    Elements[4][3].CurrentExploFrame = 0;
    const Box vert = DrawnBy(P_Electricity_Vert);
    EXPECT_EQ(GETA(P_Electricity_Vert->GetColor()), 255u);
    // Likewise the column bolt ignores the cell's row: at 720 high it runs from 40 to 656. Only
    // its x comes from the cell.
    const int y1 = Large() ? L().H / 2 - 320 : L().H / 2 - 252, y2 = Large() ? L().H / 2 + 296 : L().H / 2 + 240;
    const float cx = Large() ? HomeX(4) : SmallX(4);
    EXPECT_GE(vert.y1, y1) << vert;
    EXPECT_LE(vert.y2, y2) << vert;
    EXPECT_GT(vert.y2 - vert.y1, (y2 - y1) * 9 / 10) << vert;
    EXPECT_GE(vert.x1, cx - 32) << vert;
    EXPECT_LE(vert.x2, cx + 32) << vert;

    // Gone at the end of the explosion.
    Elements[4][3].CurrentExploFrame = 255;
    EXPECT_TRUE(DrawnBy(P_Electricity_Vert).Empty());
}

TEST_P(Board, ExplosionsPlayTheCellsFrameAndBombBlastsCoverTheNeighbours)
{
    NoBoard();
    struct Kind {
        int type;
        // Points at the global handle instead of copying it, because DrawnBy has to null the very
        // variable the drawing reads.
        hgeAnimation** anim;
    };
    for (const Kind& k : {Kind{1, &P_Explo_Ice}, Kind{4, &P_Explo_Air}, Kind{3, &P_Explo_Earth}}) {
        // The passes reuse one cell, so each type replaces the one before and a single explosion
        // is on screen.
        Elements[6][5].ExploType = k.type;
        Elements[6][5].CurrentExploFrame = 9;
        Render();
        EXPECT_EQ((*k.anim)->GetFrame(), 9) << k.type;
        const Box b = DrawnBy(*k.anim);
        ASSERT_FALSE(b.Empty()) << k.type;
        const float cx = Large() ? HomeX(6) : SmallX(6), cy = Large() ? HomeY(5) : SmallY(5);
        EXPECT_NEAR((b.x1 + b.x2) / 2.0, cx, 12) << b;
        EXPECT_NEAR((b.y1 + b.y2) / 2.0, cy, 12) << b;
    }
    Elements[6][5].ExploType = 2;
    Elements[6][5].CurrentExploFrame = 10;
    ElementAlphas = 1;
    const Box blast = DrawnBy(P_Explo_Bomb);
    EXPECT_EQ(P_Explo_Bomb->GetBlendMode(), BLEND_ALPHAADD);
    EXPECT_EQ(P_Explo_Bomb->GetFrame(), 10);
    // At 1280 by 720 the centre is 413 + 243 - 15 = 641, so the blast may reach from 512 to 770.
    // It must be wider than 128 px there, over twice the cell pitch of 59, and so reaches the
    // cells on either side.
    const float half = Large() ? 128 : 64;
    const float cx = Large() ? HomeX(6) : SmallX(6);
    EXPECT_GE(blast.x1, cx - half - 1) << blast;
    EXPECT_LE(blast.x2, cx + half + 1) << blast;
    EXPECT_GT(blast.x2 - blast.x1, half) << "twice the animation's size in the large layout: " << blast;
}

// LayoutName ends each test's name with its screen size, such as 1024x768, so a failure shows
// which layout broke.
INSTANTIATE_TEST_SUITE_P(Layouts, Board, ::testing::ValuesIn(Layouts), LayoutName);

} // namespace
