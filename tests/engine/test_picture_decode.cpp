// Pictures decoded into textures: every kind of PNG the decoder turns into
// 0xAARRGGBB (RGBA, RGB, RGB with a transparent colour, palettes with alpha,
// grey at several depths, grey with alpha, 16 bits a sample, interlaced) and
// JPEG, decoded on the read-ahead workers (from a pack) and on the calling
// thread (from the disk), must give the same pixels and the same opacity as
// the pixels the file was written from and as SDL_image's decode. Broken,
// empty and oversized files give no texture on either path.
//
// The PNG files are written here sample by sample (stored deflate blocks, no
// compression), so that each colour type, depth and interlace method is
// exactly the one the case names.
#include "AllocationGuard.h"
#include "QuadHelpers.h"
#include "RendererFixture.h"
#include "TestSupport.h"
#include "hge.h"
#include "internal.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// ------------------------------------------------------------ PNG writer

uint32_t Crc32(const unsigned char* p, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::string& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out += char((v >> s) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data)
{
    Put32(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, Crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Zlib(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        out += char(at + n == raw.size() ? 1 : 0);
        out += char(n & 0xFF);
        out += char(n >> 8);
        out += char(~n & 0xFF);
        out += char((~n >> 8) & 0xFF);
        out += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

constexpr int W = 37, H = 23; // the cases' size; odd sides make the interlace passes uneven

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngLayout {
    int w = 0, h = 0;
    ColourType type = Rgba;
    int depth = 8;
    bool interlaced = false;
    std::vector<uint32_t> samples; // w*h pixels, each `channels` samples, channel-major within the pixel
    std::string plte, trns;        // chunk bodies, when set
};

PngLayout Layout(ColourType type, int depth, bool interlaced)
{
    PngLayout s;
    s.w = W;
    s.h = H;
    s.type = type;
    s.depth = depth;
    s.interlaced = interlaced;
    return s;
}

int Channels(ColourType t)
{
    return t == Rgba ? 4 : t == Rgb ? 3 : t == GreyAlpha ? 2 : 1;
}

// One row of the pixels (x0, y), (x0 + dx, y), ... below w, with its filter
// byte (none), samples packed at the layout's depth.
std::string Row(const PngLayout& s, int y, int x0, int dx)
{
    std::string row(1, '\0');
    const int ch = Channels(s.type);
    uint32_t bits = 0;
    int held = 0;
    for (int x = x0; x < s.w; x += dx) {
        for (int c = 0; c < ch; c++) {
            const uint32_t v = s.samples[(size_t(y) * size_t(s.w) + size_t(x)) * size_t(ch) + size_t(c)];
            if (s.depth == 16) {
                row += char(v >> 8);
                row += char(v & 0xFF);
            } else if (s.depth == 8) {
                row += char(v);
            } else {
                bits = (bits << s.depth) | v;
                held += s.depth;
                if (held == 8) {
                    row += char(bits);
                    bits = 0;
                    held = 0;
                }
            }
        }
    }
    if (held > 0)
        row += char(bits << (8 - held));
    return row;
}

std::string WritePng(const PngLayout& s)
{
    std::string raw;
    if (!s.interlaced) {
        for (int y = 0; y < s.h; y++)
            raw += Row(s, y, 0, 1);
    } else {
        // Adam7: seven passes over sub-images of the picture.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) {
            if (p[0] >= s.w)
                continue; // the pass is empty: no rows at all
            for (int y = p[1]; y < s.h; y += p[3])
                raw += Row(s, y, p[0], p[2]);
        }
    }
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string ihdr;
    Put32(ihdr, uint32_t(s.w));
    Put32(ihdr, uint32_t(s.h));
    ihdr += char(s.depth);
    ihdr += char(s.type);
    ihdr += '\0';
    ihdr += '\0';
    ihdr += char(s.interlaced ? 1 : 0);
    Chunk(png, "IHDR", ihdr);
    if (!s.plte.empty())
        Chunk(png, "PLTE", s.plte);
    if (!s.trns.empty())
        Chunk(png, "tRNS", s.trns);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", "");
    return png;
}

// ------------------------------------------------------------ the cases

uint8_t Wave(int x, int y, int k)
{
    return uint8_t((x * (31 + k * 6) + y * (17 + k * 11) + k * 53) & 0xFF);
}

// Alpha over the whole range: fully clear, fully opaque and between.
uint8_t AlphaAt(int x, int y)
{
    const int v = (x + y * 3) % 7;
    return v == 0 ? 0 : v == 1 ? 255 : uint8_t(v * 36);
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct Case {
    std::string name; // the file name
    std::string bytes;
    std::vector<uint32_t> expected; // empty: no texture; else the pixels the file holds exactly (lossy: none)
    bool loads = true;
    bool lossy = false;
    bool opaque = false;
};

Case TrueColour(const std::string& name, ColourType type, int depth, bool interlaced, bool withKey = false)
{
    PngLayout s = Layout(type, depth, interlaced);
    Case c{name, "", {}, true, false, type == Rgb && !withKey};
    const uint32_t keyR = Wave(5, 5, 0), keyG = Wave(5, 5, 1), keyB = Wave(5, 5, 2);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            uint32_t r = Wave(x, y, 0), g = Wave(x, y, 1), b = Wave(x, y, 2), a = type == Rgba ? AlphaAt(x, y) : 255;
            if (withKey && (x + y) % 5 == 0) { // the transparent colour here and there
                r = keyR;
                g = keyG;
                b = keyB;
            }
            if (withKey && r == keyR && g == keyG && b == keyB)
                a = 0;
            // 16 bits a sample: the high byte is the colour; the low one differs from it.
            auto sample = [depth](uint32_t v) { return depth == 16 ? (v << 8) | (255 - v) : v; };
            s.samples.insert(s.samples.end(), {sample(r), sample(g), sample(b)});
            if (type == Rgba)
                s.samples.push_back(sample(a));
            c.expected.push_back(Argb(a, r, g, b));
        }
    if (withKey) {
        auto two = [depth](uint32_t v) { return std::string{char(0), char(v)}; };
        (void)depth;
        s.trns = two(keyR) + two(keyG) + two(keyB);
    }
    c.bytes = WritePng(s);
    return c;
}

Case Paletted(const std::string& name, int depth, bool interlaced)
{
    PngLayout s = Layout(Palette, depth, interlaced);
    const int colours = 1 << std::min(depth, 6);
    std::vector<uint32_t> palette;
    for (int i = 0; i < colours; i++) {
        const uint32_t r = Wave(i, 0, 0), g = Wave(i, 1, 1), b = Wave(i, 2, 2);
        s.plte += {char(r), char(g), char(b)};
        // Alpha for the first half of the palette only: the rest is opaque.
        const uint32_t a = i < colours / 2 ? uint32_t(i * 255 / colours) : 255;
        if (i < colours / 2)
            s.trns += char(a);
        palette.push_back(Argb(a, r, g, b));
    }
    Case c{name, "", {}, true, false, false};
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const int i = (x * 7 + y * 3) % colours;
            s.samples.push_back(uint32_t(i));
            c.expected.push_back(palette[size_t(i)]);
        }
    c.bytes = WritePng(s);
    return c;
}

Case GreyPicture(const std::string& name, int depth, bool withAlpha)
{
    PngLayout s = Layout(withAlpha ? GreyAlpha : Grey, depth, false);
    Case c{name, "", {}, true, false, !withAlpha};
    const uint32_t top = (1u << depth) - 1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const uint32_t v = Wave(x, y, 3) & top;
            const uint32_t grey = v * 255 / top; // 1, 2 and 4 bits scale up to the whole byte
            const uint32_t a = withAlpha ? AlphaAt(x, y) : 255;
            s.samples.push_back(v);
            if (withAlpha)
                s.samples.push_back(a);
            c.expected.push_back(Argb(a, grey, grey, grey));
        }
    c.bytes = WritePng(s);
    return c;
}

std::string JpegBytes(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return "";
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] =
                Argb(255, Wave(x, y, 0), Wave(x, y, 1), uint32_t(x * 255 / w));
    mwt_test::TempDir scratch;
    const std::string path = scratch.Path() + "/p.jpg";
    const bool ok = IMG_SaveJPG(s, path.c_str(), 85) == 0;
    SDL_FreeSurface(s);
    return ok ? mwt_test::ReadFile(path) : "";
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back(TrueColour("Rgba.png", Rgba, 8, false));
    cases.push_back(TrueColour("Rgb.png", Rgb, 8, false));
    cases.push_back(TrueColour("RgbKey.png", Rgb, 8, false, true));
    cases.push_back(TrueColour("Rgba16.png", Rgba, 16, false));
    cases.push_back(TrueColour("Rgb16.png", Rgb, 16, false));
    cases.push_back(TrueColour("RgbaInterlaced.png", Rgba, 8, true));
    cases.push_back(Paletted("Palette8.png", 8, false));
    cases.push_back(Paletted("Palette4.png", 4, false));
    cases.push_back(Paletted("PaletteInterlaced.png", 8, true));
    cases.push_back(GreyPicture("Grey8.png", 8, false));
    cases.push_back(GreyPicture("Grey4.png", 4, false));
    cases.push_back(GreyPicture("Grey1.png", 1, false));
    cases.push_back(GreyPicture("Grey16.png", 16, false));
    cases.push_back(GreyPicture("GreyAlpha.png", 8, true));
    cases.push_back(Case{"Photo.jpg", JpegBytes(W, H), {}, true, true, true});
    // Cut in the middle of its pixel data: the header is whole and right.
    const std::string whole = cases[0].bytes;
    cases.push_back(Case{"Truncated.png", whole.substr(0, whole.size() / 2), {}, false});
    // Cut inside the header's tables, and inside the scan data.
    const std::string photo = cases[cases.size() - 2].bytes;
    cases.push_back(Case{"TruncatedHeader.jpg", photo.substr(0, 300), {}, false});
    cases.push_back(Case{"Truncated.jpg", photo.substr(0, photo.size() * 2 / 3), {}, false});
    // One pixel wider than any texture may be.
    PngLayout wide;
    wide.w = mwt_engine::MaxPictureSide + 1;
    wide.h = 1;
    wide.type = Grey;
    wide.samples.assign(size_t(wide.w), 9);
    cases.push_back(Case{"TooWide.png", WritePng(wide), {}, false});
    cases.push_back(Case{"Empty.png", "", {}, false});
    return cases;
}

// ------------------------------------------------------------ fixture

// The engine on one renderer, with a scratch folder for the files.
class PictureFixture : public mwt_test::RendererFixture {
protected:
    void SetUp() override { StartEngine(64, 64); }
    void TearDown() override
    {
        if (hge)
            hge->Resource_RemoveAllPacks();
        RendererFixture::TearDown();
    }

    static const mwt_engine::TextureInfo* Info(HTEXTURE t)
    {
        auto it = mwt_engine::gEngine->textures.find(t);
        return it == mwt_engine::gEngine->textures.end() ? nullptr : &it->second;
    }

    // The texture's own pixels (the software path keeps the decoded picture
    // as its texture).
    static std::vector<uint32_t> Pixels(HTEXTURE t)
    {
        const mwt_engine::TextureInfo* info = Info(t);
        if (!info || !info->pixels)
            return {};
        return std::vector<uint32_t>(info->pixels.get(),
                                     info->pixels.get() + size_t(info->width) * size_t(info->height));
    }

    mwt_test::TempDir dir;
};

// Reads the textures' pixels back: on the software path only, where the
// texture is the decoded picture.
class EnginePictureDecode : public PictureFixture {};

// Waits until the workers have looked at every entry of the packs; true
// when they have (within a deadline far beyond any machine's need).
bool ReadAheadSettled()
{
    using mwt_engine::PackJobs;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        bool pending = false;
        {
            mwt_engine::ReadAhead& ra = mwt_engine::gEngine->readAhead;
            std::lock_guard lock(ra.mutex);
            for (const mwt_engine::Pack& p : mwt_engine::gEngine->packs)
                for (PackJobs::Entry s : p.jobs ? p.jobs->state : std::vector<PackJobs::Entry>{})
                    pending |= s == PackJobs::Entry::Queued || s == PackJobs::Entry::Reading;
            // A picture that waits for room while there is room for it is
            // about to be decoded.
            for (const auto& [jobs, i] : ra.deferred) {
                int w = 0, h = 0;
                const std::vector<unsigned char>& b = jobs->bytes[i];
                pending |= jobs->state[i] == PackJobs::Entry::Ready &&
                           mwt_engine::PictureSize(b.data(), b.size(), w, h) &&
                           ra.decodedBytes + size_t(w) * size_t(h) * 4 <= ra.pictureBudget;
            }
        }
        if (!pending)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The pixels a worker decoded ahead for the pack entry `name` (lower case,
// '/' separators); null when it did not decode it.
const uint32_t* DecodedAhead(const std::string& name)
{
    std::lock_guard lock(mwt_engine::gEngine->readAhead.mutex);
    for (const mwt_engine::Pack& p : mwt_engine::gEngine->packs) {
        auto it = p.index.find(name);
        if (it != p.index.end() && p.jobs)
            return p.jobs->pictures[it->second].pixels.get();
    }
    return nullptr;
}

size_t DecodedAheadBytes()
{
    std::lock_guard lock(mwt_engine::gEngine->readAhead.mutex);
    return mwt_engine::gEngine->readAhead.decodedBytes;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Hex(uint32_t v)
{
    char s[16];
    snprintf(s, sizeof s, "%08X", v);
    return s;
}

// The first pixel where two pictures differ by more than `tolerance` in any
// channel, as text; "" when they agree.
std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int tolerance = 0)
{
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + " against " + std::to_string(want.size());
    for (size_t i = 0; i < got.size(); i++)
        for (int s = 0; s < 32; s += 8) {
            const int d = int((got[i] >> s) & 0xFF) - int((want[i] >> s) & 0xFF);
            if (d > tolerance || d < -tolerance)
                return "pixel (" + std::to_string(i % W) + ", " + std::to_string(i / W) + "): " + Hex(got[i]) +
                       " against " + Hex(want[i]);
        }
    return "";
}

TEST_P(EnginePictureDecode, WorkersAndTheCallingThreadDecodeEveryKindOfPictureAlike)
{
    const std::vector<Case> cases = Cases();
    mwt_test::PackEntries entries;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.lossy || !c.loads || !c.bytes.empty()) << c.name;
        dir.Write("Disk/" + c.name, c.bytes);
        entries.push_back({"Pics/" + c.name, c.bytes});
    }
    ASSERT_TRUE(mwt_test::MakePack(dir.Path() + "/Pictures.pak", "LanternMoss", entries));
    ASSERT_TRUE(hge->Resource_AttachPack((dir.Path() + "/Pictures.pak").c_str(), "LanternMoss"));
    ASSERT_TRUE(ReadAheadSettled());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_image's decode of the same bytes, converted to ARGB8888.
        mwt_test::ArgbPicture reference;
        const bool referenceDecodes = !c.bytes.empty() && mwt_test::DecodePicture(c.bytes.data(), c.bytes.size(), reference);
        const uint32_t* ahead = DecodedAhead("pics/" + Lower(c.name));
        EXPECT_EQ(ahead != nullptr, c.loads) << "decoded ahead by a worker";

        const HTEXTURE fromPack = hge->Texture_Load(("Pics\\" + c.name).c_str());
        const HTEXTURE fromDisk = hge->Texture_Load((dir.Path() + "/Disk/" + c.name).c_str());
        if (!c.loads) {
            EXPECT_EQ(fromPack, 0u);
            EXPECT_EQ(fromDisk, 0u);
            EXPECT_NE(std::string(hge->System_GetErrorMessage()).find(c.name), std::string::npos)
                << hge->System_GetErrorMessage();
            continue;
        }
        ASSERT_NE(fromPack, 0u) << hge->System_GetErrorMessage();
        ASSERT_NE(fromDisk, 0u) << hge->System_GetErrorMessage();
        // The worker's pixels became the texture as they were.
        EXPECT_EQ(Info(fromPack)->pixels.get(), ahead);
        const std::vector<uint32_t> pack = Pixels(fromPack), disk = Pixels(fromDisk);
        EXPECT_EQ(FirstDifference(pack, disk), "") << "the worker's decode against the calling thread's";
        if (!c.lossy) {
            EXPECT_EQ(FirstDifference(pack, c.expected), "") << "against the pixels written";
        }
        ASSERT_TRUE(referenceDecodes);
        ASSERT_EQ(reference.w, W);
        ASSERT_EQ(reference.h, H);
        // Decoders of one JPEG may round the colour conversion apart by a step.
        EXPECT_EQ(FirstDifference(pack, reference.px, c.lossy ? 2 : 0), "") << "against SDL_image";
        bool opaque = true;
        for (uint32_t p : pack)
            opaque &= (p >> 24) == 0xFF;
        EXPECT_EQ(opaque, c.opaque);
        EXPECT_EQ(Info(fromPack)->opaque, c.opaque);
        EXPECT_EQ(Info(fromDisk)->opaque, c.opaque);
        hge->Texture_Free(fromPack);
        hge->Texture_Free(fromDisk);
    }
    EXPECT_EQ(DecodedAheadBytes(), 0u) << "every picture decoded ahead was taken";
}

// ------------------------------------------------------------ the budget

// A big picture of one colour a picture, but for a marked pixel.
std::string BigPicture(int w, int h, int i, uint32_t& colour, uint32_t& mark)
{
    colour = Argb(255, uint32_t(40 + i * 9), uint32_t(200 - i * 7), uint32_t(i * 13));
    mark = Argb(uint32_t(i * 11), 255, 255, uint32_t(i));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return "";
    SDL_FillRect(s, nullptr, colour);
    static_cast<uint32_t*>(s->pixels)[size_t(i + 1) * size_t(s->pitch / 4) + size_t(i + 1)] = mark;
    mwt_test::TempDir scratch;
    const std::string path = scratch.Path() + "/p.png";
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok ? mwt_test::ReadFile(path) : "";
}

class EnginePictureBudget : public PictureFixture {};

TEST_P(EnginePictureBudget, MorePicturesThanTheBudgetAreAllReturnedRightWithAtMostTheBudgetDecodedAhead)
{
    const bool software = GetParam() == mwt_test::Renderer::Software;
    const size_t budget = software ? mwt_engine::SoftwarePictureBudget : mwt_engine::AcceleratedPictureBudget;
    // 8 MiB a picture; more of them than fit in the budget.
    const int w = 2048, h = 1024;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    const int count = int(budget / bytes) + 2;
    mwt_test::PackEntries entries;
    std::vector<uint32_t> colours(size_t(count), 0), marks(size_t(count), 0);
    for (int i = 0; i < count; i++) {
        entries.push_back({"Big/Picture" + std::to_string(i) + ".png",
                           BigPicture(w, h, i, colours[size_t(i)], marks[size_t(i)])});
        ASSERT_FALSE(entries.back().second.empty());
    }
    ASSERT_TRUE(mwt_test::MakePack(dir.Path() + "/Big.pak", "HarbourFog", entries));
    ASSERT_TRUE(hge->Resource_AttachPack((dir.Path() + "/Big.pak").c_str(), "HarbourFog"));
    ASSERT_TRUE(ReadAheadSettled());
    EXPECT_EQ(mwt_engine::gEngine->readAhead.pictureBudget, budget);

    const int fit = int(budget / bytes);
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(i);
        // As many as fit decoded ahead, and not one more: the workers decode
        // more as the pictures taken make room.
        ASSERT_TRUE(ReadAheadSettled());
        int ahead = 0;
        for (int k = i; k < count; k++)
            ahead += DecodedAhead("big/picture" + std::to_string(k) + ".png") != nullptr;
        EXPECT_EQ(ahead, std::min(fit, count - i));
        EXPECT_EQ(DecodedAheadBytes(), size_t(ahead) * bytes);
        EXPECT_NE(DecodedAhead("big/picture" + std::to_string(i) + ".png"), nullptr);
        const std::string name = "Big\\Picture" + std::to_string(i) + ".png";
        mwt_test::ResetLargestAllocation();
        const HTEXTURE t = hge->Texture_Load(name.c_str());
        const size_t largest = mwt_test::LargestAllocation(), allocated = mwt_test::AllocatedBytes();
        ASSERT_NE(t, 0u) << hge->System_GetErrorMessage();
        EXPECT_EQ(hge->Texture_GetWidth(t), w);
        EXPECT_EQ(hge->Texture_GetHeight(t), h);
        const mwt_engine::TextureInfo& info = *Info(t);
        if (software) {
            // The decoded picture is the texture: no second copy was made,
            // not even for a moment.
            ASSERT_TRUE(info.pixels);
            EXPECT_EQ(info.pixels[0], colours[size_t(i)]);
            EXPECT_EQ(info.pixels[size_t(i + 1) * size_t(w) + size_t(i + 1)], marks[size_t(i)]);
            EXPECT_EQ(info.pixels[bytes / 4 - 1], colours[size_t(i)]);
            EXPECT_LT(allocated, bytes / 8);
        } else {
            // The renderer holds the pixels; the engine keeps none.
            EXPECT_FALSE(info.pixels);
        }
        EXPECT_FALSE(info.opaque); // the marked pixel is translucent
        EXPECT_LE(largest, bytes);
        EXPECT_LE(DecodedAheadBytes(), budget);
        hge->Texture_Free(t);
    }
    EXPECT_EQ(DecodedAheadBytes(), 0u);

    // Decoded on the calling thread: one buffer of pixels and the file's
    // bytes, nothing more.
    const std::string path = dir.Write("Disk.png", entries[0].second);
    mwt_test::ResetLargestAllocation();
    const HTEXTURE t = hge->Texture_Load(path.c_str());
    const size_t allocated = mwt_test::AllocatedBytes();
    ASSERT_NE(t, 0u);
    EXPECT_GE(allocated, bytes);
    EXPECT_LT(allocated, bytes + bytes / 8 + 2 * entries[0].second.size());
    hge->Texture_Free(t);
}

INSTANTIATE_TEST_SUITE_P(Renderers, EnginePictureDecode, ::testing::Values(mwt_test::Renderer::Software),
                         mwt_test::RendererName);
MWT_RENDERER_TESTS(EnginePictureBudget);

// ------------------------------------------------- colours on the screen

// An 8x8 picture of one colour (with alpha) saved as PNG, or as JPEG.
std::string SolidFile(uint32_t argb, bool jpeg)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return "";
    SDL_FillRect(s, nullptr, argb);
    mwt_test::TempDir scratch;
    const std::string path = scratch.Path() + (jpeg ? "/p.jpg" : "/p.png");
    const bool ok = (jpeg ? IMG_SaveJPG(s, path.c_str(), 100) : IMG_SavePNG(s, path.c_str())) == 0;
    SDL_FreeSurface(s);
    return ok ? mwt_test::ReadFile(path) : "";
}

class EnginePictureColours : public PictureFixture {};

// Each renderer keeps pictures in a byte order of its own: decoded ahead by
// a worker, on the calling thread, or given as pixels, every picture shows
// its own red, green and blue.
TEST_P(EnginePictureColours, PicturesFromPacksFilesAndPixelsShowTheirOwnColours)
{
    struct Case {
        const char* name;
        uint32_t colour;
        bool jpeg;
    };
    const std::vector<Case> cases = {
        {"Opaque.png", 0xFF2060C0, false},
        {"Translucent.png", 0x80E04010, false},
        {"Photo.jpg", 0xFFD02070, true},
    };
    mwt_test::PackEntries entries;
    for (const Case& c : cases) {
        entries.push_back({"Pics/" + std::string(c.name), SolidFile(c.colour, c.jpeg)});
        ASSERT_FALSE(entries.back().second.empty());
        dir.Write(std::string("Disk/") + c.name, entries.back().second);
    }
    ASSERT_TRUE(mwt_test::MakePack(dir.Path() + "/Colours.pak", "ReedSong", entries));
    ASSERT_TRUE(hge->Resource_AttachPack((dir.Path() + "/Colours.pak").c_str(), "ReedSong"));
    ASSERT_TRUE(ReadAheadSettled());

    // Drawn over black at its own size: the colour times its alpha.
    auto shows = [&](HTEXTURE t, uint32_t c, int tolerance) {
        EXPECT_TRUE(hge->Gfx_BeginScene());
        hge->Gfx_Clear(0xFF000000);
        hgeQuad q{};
        const float xs[4] = {0, 8, 8, 0}, ys[4] = {0, 0, 8, 8};
        for (int i = 0; i < 4; i++)
            q.v[i] = hgeVertex{xs[i], ys[i], 0.5f, 0xFFFFFFFF, xs[i] / 8, ys[i] / 8};
        q.tex = t;
        q.blend = BLEND_ALPHABLEND;
        hge->Gfx_RenderQuad(&q);
        const uint32_t got = hge->Gfx_GetPixel(4, 4);
        hge->Gfx_EndScene();
        const uint32_t a = c >> 24;
        return Near(got, int((c >> 16 & 0xFF) * a / 255), int((c >> 8 & 0xFF) * a / 255), int((c & 0xFF) * a / 255),
                    tolerance);
    };
    for (size_t i = 0; i < cases.size(); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int tolerance = c.jpeg ? 4 : 1;
        EXPECT_NE(DecodedAhead("pics/" + Lower(c.name)), nullptr) << "decoded ahead by a worker";
        const HTEXTURE fromPack = hge->Texture_Load((std::string("Pics\\") + c.name).c_str());
        const HTEXTURE fromDisk = hge->Texture_Load((dir.Path() + "/Disk/" + c.name).c_str());
        const std::vector<uint32_t> px(64, c.colour);
        const HTEXTURE fromPixels = hge->Texture_FromPixels(px.data(), 8, 8);
        ASSERT_NE(fromPack, 0u);
        ASSERT_NE(fromDisk, 0u);
        ASSERT_NE(fromPixels, 0u);
        EXPECT_TRUE(shows(fromPack, c.colour, tolerance)) << "decoded ahead";
        EXPECT_TRUE(shows(fromDisk, c.colour, tolerance)) << "decoded on the calling thread";
        EXPECT_TRUE(shows(fromPixels, c.colour, 1)) << "from pixels";
        for (HTEXTURE t : {fromPack, fromDisk, fromPixels})
            hge->Texture_Free(t);

        // Either byte order straight from the decoder: red and blue trade places.
        std::vector<unsigned char> bytes(entries[i].second.begin(), entries[i].second.end());
        mwt_engine::Picture argb, rgba;
        ASSERT_TRUE(mwt_engine::DecodePicture(bytes, 64, argb));
        ASSERT_TRUE(mwt_engine::DecodePicture(bytes, 64, rgba, true));
        EXPECT_FALSE(argb.redFirst);
        EXPECT_TRUE(rgba.redFirst);
        const uint32_t p = argb.pixels[0];
        EXPECT_EQ(Hex(rgba.pixels[0]), Hex((p & 0xFF00FF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16));
    }
}

MWT_RENDERER_TESTS(EnginePictureColours);

} // namespace
