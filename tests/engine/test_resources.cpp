// Name resolution (case, separators, empty folder parts, names for writing)
// and resource packs (AES-256 ZIPs made here with libzip): right and wrong
// passwords, corrupt archives, entries whose records claim impossible sizes,
// lookup order, packs before the disk, and the worker threads that decrypt
// entries ahead.
#include "AllocationGuard.h"
#include "hge.h"
#include "TestSupport.h"
#include "internal.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Entries = mwt_test::PackEntries;

using mwt_test::MakePack;

std::string Load(HGE* hge, const char* name)
{
    std::vector<unsigned char> data;
    if (!hge->Resource_Load(name, data))
        return "<none>";
    return std::string(data.begin(), data.end());
}

// Runs the body with the working directory set to `dir`.
class InDir {
public:
    explicit InDir(const std::string& dir) : old(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDir() { std::filesystem::current_path(old); }

private:
    std::filesystem::path old;
};

class EngineNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.Path();
        dir.Write("Data/GameModes/Level1.mwg", "level");
        dir.Write("Lng/English/Lng_Menu.lng", "menu");
        dir.Write("Mixed/File.TXT", "upper");
        dir.Write("Mixed/file.txt", "lower");
        dir.Write("Mixed/other.Txt", "other");
    }
    mwt_test::TempDir dir;
    std::string root;
};

TEST_F(EngineNames, ResolvesCaseAndSeparators)
{
    struct Case {
        std::string name;
        bool forWriting;
        std::string want; // relative to root; "" for not found, "*" for root itself
    };
    const Case cases[] = {
        {"\\DATA\\gamemodes\\LEVEL1.MWG", false, "/Data/GameModes/Level1.mwg"},
        {"/Data/GameModes/Level1.mwg", false, "/Data/GameModes/Level1.mwg"},
        {"\\data/GAMEMODES\\level1.mwg", false, "/Data/GameModes/Level1.mwg"},
        // An exact match wins over other spellings; otherwise the first in name order.
        {"\\Mixed\\file.txt", false, "/Mixed/file.txt"},
        {"\\Mixed\\File.TXT", false, "/Mixed/File.TXT"},
        {"\\MIXED\\FILE.txt", false, "/Mixed/File.TXT"},
        {"\\mixed\\OTHER.TXT", false, "/Mixed/other.Txt"},
        {"\\Data\\GameModes\\Level2.mwg", false, ""},
        {"\\Nowhere\\Level1.mwg", false, ""},
        // An empty folder part finds nothing when reading.
        {"\\Lng\\\\Lng_Menu.lng", false, ""},
        {"\\Lng\\English\\\\Lng_Menu.lng", false, ""},
        {"\\lng\\english\\lng_menu.LNG", false, "/Lng/English/Lng_Menu.lng"},
        // A folder, with or without a trailing separator.
        {"\\data\\", false, "/Data"},
        {"\\data", false, "/Data"},
        // For writing: folders matched, doubled separators folded, a new
        // last part kept as given, a missing folder fails.
        {"\\DATA\\gamemodes\\New Player.ini", true, "/Data/GameModes/New Player.ini"},
        {"\\data\\\\Mwt_2.log", true, "/Data/Mwt_2.log"},
        {"\\data\\gamemodes\\level1.MWG", true, "/Data/GameModes/Level1.mwg"},
        {"\\Missing\\Config.ini", true, ""},
        {"\\Missing\\Deeper\\Config.ini", true, ""},
    };
    for (const Case& c : cases) {
        std::string want = c.want.empty() ? "" : root + c.want;
        EXPECT_EQ(ResolvePath((root + c.name).c_str(), c.forWriting), want) << c.name << " " << c.forWriting;
    }
    EXPECT_EQ(ResolvePath(nullptr), "");
    EXPECT_EQ(ResolvePath(""), "");
}

TEST_F(EngineNames, RelativeNamesStartAtTheWorkingDirectory)
{
    InDir in(root);
    EXPECT_EQ(ResolvePath("data\\GAMEMODES\\level1.mwg"), "Data/GameModes/Level1.mwg");
    EXPECT_EQ(ResolvePath("Lng\\\\Lng_Menu.lng"), "");
    EXPECT_EQ(ResolvePath("DATA\\fresh.txt", true), "Data/fresh.txt");
    // Files made while running are found at once: nothing is cached.
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "");
    dir.Write("Data/late.TXT", "late");
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "Data/late.TXT");
    std::filesystem::remove(root + "/Data/late.TXT");
    EXPECT_EQ(ResolvePath("Data\\Late.txt"), "");
}

class EnginePacks : public EngineNames {
protected:
    void SetUp() override
    {
        EngineNames::SetUp();
        hge = hgeCreate(0x180);
        ASSERT_TRUE(MakePack(root + "/Images/First.pak", "sefnor248",
                             {{"GUI/Bars.png", "first bars"}, {"Fonts/Main.fnt", "font"}, {"Shared.txt", "first"}}));
        ASSERT_TRUE(MakePack(root + "/Images/Second.pak", "CobaltWindowsRemainBrisk",
                             {{"Shared.txt", "second"}, {"Particles/Fire.psi", "fire"}}));
        dir.Write("GUI/Bars.png", "disk bars");
        dir.Write("Disk.txt", "disk only");
        dir.Write("Lng/Lng_Menu.lng", "should not be found");
    }
    void TearDown() override
    {
        if (hge) {
            hge->Resource_RemoveAllPacks();
            hge->Release();
        }
    }
    HGE* hge = nullptr;
};

TEST_F(EnginePacks, PacksComeFirstInAttachOrderThenTheDisk)
{
    InDir in(root);
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    ASSERT_TRUE(hge->Resource_AttachPack("images\\FIRST.PAK", "sefnor248"));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Second.pak", "CobaltWindowsRemainBrisk"));
    EXPECT_TRUE(hge->Resource_AttachPack("Images\\First.pak", "sefnor248")); // already attached
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "first bars");
    EXPECT_EQ(Load(hge, "gui\\BARS.PNG"), "first bars");
    EXPECT_EQ(Load(hge, "gui/bars.png"), "first bars");
    EXPECT_EQ(Load(hge, "Shared.txt"), "first");
    EXPECT_EQ(Load(hge, "PARTICLES\\fire.psi"), "fire");
    EXPECT_EQ(Load(hge, "disk.TXT"), "disk only");
    EXPECT_EQ(Load(hge, "GUI\\Missing.png"), "<none>");
    // An empty folder part finds nothing, in packs and on disk.
    EXPECT_EQ(Load(hge, "GUI\\\\Bars.png"), "<none>");
    EXPECT_EQ(Load(hge, "Lng\\\\Lng_Menu.lng"), "<none>");
    EXPECT_EQ(Load(hge, "Lng\\Lng_Menu.lng"), "should not be found");

    hge->Resource_RemovePack("Images\\First.pak");
    EXPECT_EQ(Load(hge, "Shared.txt"), "second");
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    hge->Resource_RemoveAllPacks();
    EXPECT_EQ(Load(hge, "Particles\\Fire.psi"), "<none>");
}

TEST_F(EnginePacks, BadPacksArePassedOver)
{
    InDir in(root);
    dir.Write("Images/Corrupt.pak", "PK\x03\x04 this is not really a zip archive");
    {
        // A real archive cut short.
        std::string whole = mwt_test::ReadFile(root + "/Images/First.pak");
        dir.Write("Images/Cut.pak", whole.substr(0, whole.size() / 2));
    }
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\First.pak", "wrong password"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\First.pak", nullptr));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Corrupt.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Cut.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\Missing.pak", "sefnor248"));
    EXPECT_FALSE(hge->Resource_AttachPack(nullptr, "x"));
    EXPECT_EQ(Load(hge, "Fonts\\Main.fnt"), "<none>");
    EXPECT_EQ(Load(hge, "GUI\\Bars.png"), "disk bars");
    // The right password still works after the failures.
    EXPECT_TRUE(hge->Resource_AttachPack("Images\\First.pak", "sefnor248"));
    EXPECT_EQ(Load(hge, "Fonts\\Main.fnt"), "font");
}

TEST_F(EnginePacks, TexturesLoadFromPacks)
{
    InDir in(root);
    // A 3x2 PNG inside a pack (a minimal valid file written by hand is
    // fragile, so borrow SDL_image through the engine's own screenshot).
    hge->System_SetState(HGE_SCREENWIDTH, 3);
    hge->System_SetState(HGE_SCREENHEIGHT, 2);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF336699);
    hge->Gfx_EndScene();
    ASSERT_TRUE(hge->Gfx_SaveScreenshot("tiny.png"));
    ASSERT_TRUE(MakePack(root + "/Images/Pictures.pak", "tirouvn3816",
                         {{"Elements/Tiny.png", mwt_test::ReadFile(root + "/tiny.png")}}));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Pictures.pak", "tirouvn3816"));
    HTEXTURE t = hge->Texture_Load("ELEMENTS\\tiny.png");
    ASSERT_NE(t, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(t), 3);
    EXPECT_EQ(hge->Texture_GetHeight(t), 2);
    hge->System_Shutdown();
}

// ------------------------------------------------------------ reading ahead

// Entries of varied sizes (some empty, some large) and contents that differ
// from entry to entry.
Entries ManyEntries(const std::string& folder, int count)
{
    Entries out;
    uint32_t seed = 12345;
    for (int i = 0; i < count; i++) {
        std::string content(size_t((i * 7919) % 30000), '\0');
        for (char& c : content) {
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        content += "#" + std::to_string(i);
        if (i % 37 == 5)
            content.clear();
        out.push_back({folder + "/Entry" + std::to_string(i) + ".bin", content});
    }
    return out;
}

std::vector<unsigned char> Bytes(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

// What the workers hold: bytes read and not handed over, and entries still
// queued or being read.
struct ReadAheadPeek {
    size_t unclaimedBytes = 0, pending = 0;
};

ReadAheadPeek Peek()
{
    using mwt_engine::PackJobs;
    ReadAheadPeek peek;
    std::lock_guard lock(mwt_engine::gEngine->readAhead.mutex);
    for (const mwt_engine::Pack& p : mwt_engine::gEngine->packs) {
        if (!p.jobs)
            continue;
        for (size_t i = 0; i < p.jobs->state.size(); i++) {
            if (p.jobs->state[i] == PackJobs::Entry::Ready)
                peek.unclaimedBytes += p.jobs->bytes[i].size();
            if (p.jobs->state[i] == PackJobs::Entry::Queued || p.jobs->state[i] == PackJobs::Entry::Reading)
                peek.pending++;
        }
    }
    return peek;
}

ReadAheadPeek WaitForReadAhead()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    ReadAheadPeek peek = Peek();
    while (peek.pending > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        peek = Peek();
    }
    return peek;
}

class EngineReadAhead : public EnginePacks {
protected:
    // Encrypting 160 entries takes a while: the pack is made once.
    static void SetUpTestSuite()
    {
        mwt_test::TempDir scratch;
        if (MakePack(scratch.Path() + "/Many.pak", "MossyHarbourLanterns", ManyEntries("Many", 160)))
            manyPack = new std::string(mwt_test::ReadFile(scratch.Path() + "/Many.pak"));
    }
    static void TearDownTestSuite()
    {
        delete manyPack;
        manyPack = nullptr;
    }
    void SetUp() override
    {
        EnginePacks::SetUp();
        ASSERT_TRUE(manyPack);
        many = ManyEntries("Many", 160);
        dir.Write("Images/Many.pak", *manyPack);
        // The same names as in Many.pak (hidden there once this pack comes
        // first) plus one of its own.
        ASSERT_TRUE(MakePack(root + "/Images/Front.pak", "sefnor248",
                             {{"Many/Entry3.bin", "front three"}, {"Many/ENTRY10.bin", "front ten"},
                              {"Front.txt", "front"}}));
    }
    // Loads every entry of Many.pak (in an order that jumps about, so some
    // are ready, some being read, some not started) and checks the bytes.
    void LoadAllOfMany(const char* when)
    {
        const size_t n = many.size();
        for (size_t k = 0; k < n; k++) {
            size_t i = k % 2 ? n - 1 - k / 2 : k / 2;
            std::vector<unsigned char> data{'x'};
            ASSERT_TRUE(hge->Resource_Load(many[i].first.c_str(), data)) << when << " " << many[i].first;
            ASSERT_EQ(data, Bytes(many[i].second)) << when << " " << many[i].first;
        }
    }
    Entries many;
    static std::string* manyPack;
};
std::string* EngineReadAhead::manyPack = nullptr;

TEST_F(EngineReadAhead, EveryEntryIsHandedOverOnceThenReadAsBefore)
{
    InDir in(root);
    dir.Write("Many/Entry7.bin", "disk seven");
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\First.pak", "sefnor248"));
    LoadAllOfMany("while reading ahead");
    EXPECT_EQ(Load(hge, "Fonts\\Main.fnt"), "font");
    EXPECT_EQ(WaitForReadAhead().pending, 0u);
    // Nothing taken is kept (only First.pak's two entries not loaded wait);
    // a second load reads the entry again, with the same bytes, and names
    // still match regardless of case.
    EXPECT_EQ(Peek().unclaimedBytes, strlen("first bars") + strlen("first"));
    LoadAllOfMany("read again");
    EXPECT_EQ(Load(hge, "many\\ENTRY7.BIN"), Load(hge, "Many/Entry7.bin"));
    EXPECT_EQ(Load(hge, "Many\\Entry7.bin"), many[7].second);
    EXPECT_EQ(Load(hge, "Many\\Entry160.bin"), "<none>");
}

TEST_F(EngineReadAhead, KeepsAtMostTheBytesNamesCanReach)
{
    InDir in(root);
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Front.pak", "sefnor248"));
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
    ReadAheadPeek peek = WaitForReadAhead();
    ASSERT_EQ(peek.pending, 0u);
    // Every entry read once, except those the first pack hides.
    size_t reachable = std::string("front three").size() + std::string("front ten").size() + 5;
    for (size_t i = 0; i < many.size(); i++)
        if (i != 3 && i != 10)
            reachable += many[i].second.size();
    EXPECT_EQ(peek.unclaimedBytes, reachable);
    EXPECT_EQ(Load(hge, "Many\\Entry3.bin"), "front three");
    EXPECT_EQ(Load(hge, "MANY\\entry10.bin"), "front ten");
    EXPECT_EQ(Load(hge, "Front.txt"), "front");
    // With the first pack gone its names come from the second again.
    hge->Resource_RemovePack("Images\\Front.pak");
    EXPECT_EQ(Load(hge, "Many\\Entry3.bin"), many[3].second);
    EXPECT_EQ(Load(hge, "Many\\Entry10.bin"), many[10].second);
    EXPECT_EQ(Load(hge, "Front.txt"), "<none>");
    hge->Resource_RemoveAllPacks();
    EXPECT_EQ(Peek().unclaimedBytes, 0u);
}

TEST_F(EngineReadAhead, PacksCanBeRemovedWhileEntriesAreRead)
{
    InDir in(root);
    dir.Write("Many/Entry1.bin", "disk one");
    for (int cycle = 0; cycle < 3; cycle++) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
        ASSERT_TRUE(hge->Resource_AttachPack("Images\\Second.pak", "CobaltWindowsRemainBrisk"));
        EXPECT_EQ(Load(hge, "Many\\Entry150.bin"), many[150].second);
        hge->Resource_RemovePack("Images\\Many.pak");
        EXPECT_EQ(Load(hge, "Many\\Entry1.bin"), "disk one");
        EXPECT_EQ(Load(hge, "Many\\Entry2.bin"), "<none>");
        EXPECT_EQ(Load(hge, "Particles\\Fire.psi"), "fire");
        // A wrong password is still refused while workers run.
        EXPECT_FALSE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLantern"));
        EXPECT_EQ(Load(hge, "Many\\Entry2.bin"), "<none>");
        ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
        EXPECT_EQ(Load(hge, "Many\\Entry1.bin"), many[1].second);
        hge->Resource_RemoveAllPacks();
        EXPECT_EQ(Load(hge, "Many\\Entry1.bin"), "disk one");
    }
    // The last Release with entries still queued, then a fresh engine.
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
    hge->Release();
    hge = hgeCreate(0x180);
    EXPECT_EQ(Load(hge, "Many\\Entry2.bin"), "<none>");
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
    LoadAllOfMany("after a fresh engine");
}

TEST_F(EngineReadAhead, FailedReadsGiveWhatTheyGaveBefore)
{
    InDir in(root);
    // One large entry after a small one, damaged in the middle of the file:
    // its authentication code fails, in the workers and on this thread, so
    // the disk copy is found instead.
    Entries entries = {{"Small.txt", "small"}, ManyEntries("Big", 3)[2]};
    ASSERT_GT(entries[1].second.size(), 10000u);
    ASSERT_TRUE(MakePack(root + "/Images/Damaged.pak", "sefnor248", entries));
    {
        std::fstream f(root + "/Images/Damaged.pak", std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0, std::ios::end);
        const std::streamoff middle = f.tellg() / 2;
        f.seekg(middle);
        char c = 0;
        f.get(c);
        f.seekp(middle);
        f.put(char(c ^ 0x5A));
    }
    dir.Write("Big/Entry2.bin", "disk big");
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Damaged.pak", "sefnor248"));
    WaitForReadAhead();
    EXPECT_EQ(Load(hge, "Big\\Entry2.bin"), "disk big");
    EXPECT_EQ(Load(hge, "Small.txt"), "small");

    // A pack replaced on disk while attached still reads as the file that was
    // attached, whether a worker or this thread reads it.
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Many.pak", "MossyHarbourLanterns"));
    {
        Entries other = ManyEntries("Many", 3);
        for (auto& [name, content] : other)
            content = "replaced " + name;
        ASSERT_TRUE(MakePack(root + "/Images/Many.pak.new", "MossyHarbourLanterns", other));
    }
    std::filesystem::rename(root + "/Images/Many.pak.new", root + "/Images/Many.pak");
    LoadAllOfMany("after the file was replaced");
}

// The pack with the size that entry `name`'s local and central records give
// for its content set to `size`, as one damaged byte would.
std::string WithClaimedSize(std::string pack, const std::string& name, uint32_t size)
{
    auto u16 = [&pack](size_t at) { return size_t(uint8_t(pack[at])) | size_t(uint8_t(pack[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    auto put32 = [&pack](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            pack[at + size_t(i)] = char(v >> (8 * i));
    };
    for (size_t at = pack.find("PK\x01\x02"); at != std::string::npos; at = pack.find("PK\x01\x02", at + 4)) {
        if (pack.compare(at + 46, u16(at + 28), name) != 0)
            continue;
        put32(at + 24, size);          // central record
        put32(u32(at + 42) + 22, size); // local record
        return pack;
    }
    ADD_FAILURE() << "no entry " << name;
    return pack;
}

TEST_F(EngineReadAhead, AnEntryClaimingAnImpossibleSizeIsAMissingFileAndCostsNoMemory)
{
    InDir in(root);
    const std::string content = ManyEntries("X", 2)[1].second; // a few kilobytes
    ASSERT_TRUE(MakePack(root + "/Images/Sizes.pak", "sefnor248",
                         {{"First.txt", "first"}, {"Huge.bin", content}, {"Large.bin", content}, {"Fine.bin", content}}));
    std::string pack = mwt_test::ReadFile(root + "/Images/Sizes.pak");
    // Beyond any game file, and far beyond what a pack of a few kilobytes
    // can hold (yet below the size bound).
    pack = WithClaimedSize(pack, "Huge.bin", 0xF0000000u);
    pack = WithClaimedSize(pack, "Large.bin", 100u << 20);
    dir.Write("Images/Sizes.pak", pack);
    dir.Write("Large.bin", "disk large");

    mwt_test::ResetLargestAllocation();
    ASSERT_TRUE(hge->Resource_AttachPack("Images\\Sizes.pak", "sefnor248"));
    WaitForReadAhead();
    for (const char* when : {"read ahead", "read on this thread"}) {
        EXPECT_EQ(Load(hge, "Huge.bin"), "<none>") << when;
        EXPECT_EQ(Load(hge, "Large.bin"), "disk large") << when;
        EXPECT_EQ(Load(hge, "Fine.bin"), content) << when;
    }
    EXPECT_EQ(Load(hge, "First.txt"), "first");
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(8) << 20);

    // The same damage in the first entry refuses the pack.
    ASSERT_TRUE(MakePack(root + "/Images/FirstBad.pak", "sefnor248", {{"Huge.bin", content}, {"Fine.bin", content}}));
    dir.Write("Images/FirstBad.pak",
              WithClaimedSize(mwt_test::ReadFile(root + "/Images/FirstBad.pak"), "Huge.bin", 0xF0000000u));
    EXPECT_FALSE(hge->Resource_AttachPack("Images\\FirstBad.pak", "sefnor248"));
    EXPECT_LT(mwt_test::LargestAllocation(), size_t(8) << 20);
}

} // namespace
