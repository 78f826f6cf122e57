// Harnesses for the formats the engine reads: string tables, font and
// particle descriptions, packs, INI files and pictures.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "font.h"
#include "particles.h"
#include "sprite.h"
#include "stringtable.h"

#include <PackageTable.h>
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

volatile size_t Sink; // keeps the lookups from being optimised away

// Every byte from 1 to 255 once, then words and breaks: what a font must
// measure, wrap and draw.
std::string AllBytes()
{
    std::string s;
    // Starts at 1 because the text is passed on as a C string, which a zero byte would end. Where
    // char is signed, values from 128 up become negative, which reaches any glyph lookup indexed
    // by character.
    for (int c = 1; c < 256; c++)
        s += char(c);
    return s + "\nA few words  to wrap\n\nand a verylongwordthatneverbreaks";
}

// The lines' keys (the text before the first '='), at most `most` of them.
std::vector<std::string> Keys(const uint8_t* data, size_t size, size_t most)
{
    std::vector<std::string> keys;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size() && keys.size() < most) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t eq = text.find('=', start);
        // A line without '=' is skipped: find then returns npos, or a position on a later line,
        // and neither is below end. For "a = 1\nb" the first line gives eq = 2 and the key "a "
        // trimmed to "a"; the second gives nothing.
        if (eq < end) {
            std::string key = text.substr(start, eq - start);
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
                key.pop_back();
            while (!key.empty() && (key.front() == ' ' || key.front() == '\t'))
                key.erase(0, 1);
            keys.push_back(key);
        }
        start = end + 1;
    }
    return keys;
}

// A small glyph picture under the name a font description gives, when that
// is a plain file name, so the font gets as far as drawing.
void ProvidePicture(const uint8_t* data, size_t size)
{
    static std::string glyphs;
    // The glyph picture is drawn and saved once per process; later inputs only copy it.
    if (glyphs.empty()) {
        glyphs = fuzz::Scratch() + "/Glyphs.png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xC0FFFFFF);
        IMG_SavePNG(s, glyphs.c_str());
        SDL_FreeSurface(s);
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = text.find("picture=");
    if (at == std::string::npos)
        return;
    // Skips the 8 characters of "picture=". If no line break follows, the count passed to substr
    // is huge and is cut at the end of the text.
    at += 8;
    std::string name = text.substr(at, text.find_first_of("\r\n", at) - at);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // The name comes from the input, so anything that could lead out of the Font folder is
    // refused, as is an embedded zero, which would cut the path short.
    if (name.empty() || name.size() > 64 || name.find_first_of("/\\") != std::string::npos || name == "." ||
        name == ".." || name.find('\0') != std::string::npos)
        return;
    // The error code overload reports a failed copy without throwing, so the run goes on without
    // the picture. A file already there from an earlier input is kept.
    std::error_code ec;
    std::filesystem::copy_file(glyphs, fuzz::Scratch() + "/Font/" + name,
                               std::filesystem::copy_options::skip_existing, ec);
}

} // namespace

int FuzzStringTable(const uint8_t* data, size_t size)
{
    fuzz::Engine(false);
    const std::string path = fuzz::WriteScratch("Fuzz.lng", data, size);
    hgeStringTable table(path.c_str());
    size_t found = 0;
    // Keys are taken from the input itself, so the lookups have a chance to hit entries and not
    // just miss.
    for (const std::string& key : Keys(data, size, 64))
        if (const char* text = table.GetString(key.c_str()))
            found += std::string(text).size() > 0;
    Sink = found + table.Count();
    return 0;
}

int FuzzFont(const uint8_t* data, size_t size)
{
    HGE* hge = fuzz::Engine(true);
    std::filesystem::create_directories(fuzz::Scratch() + "/Font");
    // The picture has to be in place before the font is built from the description that names it.
    ProvidePicture(data, size);
    const std::string path = fuzz::WriteScratch("Font/Fuzz.fnt", data, size);
    hgeFont font(path.c_str());
    const std::string text = AllBytes();
    font.GetStringWidth(text.c_str());
    font.GetStringWidth(text.c_str(), false);
    // One width that forces wrapping and one that leaves no room for even a single character.
    font.WrapText(text.c_str(), 40);
    font.WrapText(text.c_str(), 0);
    if (hge->Gfx_BeginScene()) {
        font.Render(10, 10, HGETEXT_CENTER, text.c_str());
        font.RenderBox(0, 0, 90, 60, HGETEXT_RIGHT | HGETEXT_MIDDLE, text.c_str());
        hge->Gfx_EndScene();
    }
    return 0;
}

int FuzzParticles(const uint8_t* data, size_t size)
{
    HGE* hge = fuzz::Engine(true);
    const std::string path = fuzz::WriteScratch("Fuzz.psi", data, size);
    // Declared before the system that holds its address, so it is destroyed after it.
    hgeSprite sprite(0, 0, 0, 8, 8);
    hgeParticleSystem system(path.c_str(), &sprite);
    system.FireAt(40, 30);
    // Simulates 24 steps of 0.05, 1.2 seconds in all, with a move at frame 8 and a second firing
    // at frame 16 while earlier particles may still be alive.
    for (int frame = 0; frame < 24; frame++) {
        system.Update(0.05f);
        if (frame == 8)
            system.MoveTo(60, 10);
        if (frame == 16)
            system.Fire();
        if (hge->Gfx_BeginScene()) {
            system.Render();
            hge->Gfx_EndScene();
        }
    }
    system.Stop(true);
    return 0;
}

int FuzzPack(const uint8_t* data, size_t size)
{
    HGE* hge = fuzz::Engine(false);
    const std::string path = fuzz::WriteScratch("Fuzz.pak", data, size);
    // Tries the table's passwords in order and stops at the first with which the pack attaches; if
    // none does, nothing is loaded.
    for (const PackageRow& row : PackageTable) {
        if (!hge->Resource_AttachPack(path.c_str(), row.Password))
            continue;
        // Every entry a name reaches, through the engine (read ahead or not).
        int err = 0;
        // The zip library opens the pack a second time only to list its names; the contents are
        // read through the engine. At most 64 entries are tried, which bounds the time for one
        // input.
        if (zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err)) {
            zip_int64_t count = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < count && i < 64; i++) {
                const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
                std::vector<unsigned char> bytes;
                if (name)
                    hge->Resource_Load(name, bytes);
            }
            zip_discard(z);
        }
        // Detaches the pack so that it does not carry over into the next input, which reuses the
        // same path.
        hge->Resource_RemoveAllPacks();
        break;
    }
    return 0;
}

int FuzzIni(const uint8_t* data, size_t size)
{
    HGE* hge = fuzz::Engine(false);
    const std::string path = fuzz::WriteScratch("Config.ini", data, size);
    hge->System_SetState(HGE_INIFILE, path.c_str());
    const char* section = "MARWENTIDE_CONFIG";
    for (const char* key : {"FullScreen", "MusicVol", "SoundVol", "Lang", "Hint"}) {
        // All three reads come before the first write, so each one parses the input's own text and
        // not a value just written back. The string is copied at once, so later engine calls
        // cannot change it.
        int i = hge->Ini_GetInt(section, key, 0);
        float f = hge->Ini_GetFloat(section, key, 0);
        std::string s = hge->Ini_GetString(section, key, "");
        hge->Ini_SetInt(section, key, i);
        hge->Ini_SetFloat(section, key, f);
        hge->Ini_SetString(section, key, s.c_str());
    }
    for (const std::string& key : Keys(data, size, 16))
        hge->Ini_GetString("LANGUAGES", key.c_str(), "");
    // Clears the INI path, as the engine state outlasts this call.
    hge->System_SetState(HGE_INIFILE, nullptr);
    return 0;
}

int FuzzPicture(const uint8_t* data, size_t size)
{
    HGE* hge = fuzz::Engine(true);
    const std::string path = fuzz::WriteScratch("Fuzz.png", data, size);
    HTEXTURE t = hge->Texture_Load(path.c_str());
    // The sprite lives only inside this block, so it is gone before the texture it draws is freed.
    if (t && hge->Gfx_BeginScene()) {
        hgeSprite sprite(t, 0, 0, float(hge->Texture_GetWidth(t)), float(hge->Texture_GetHeight(t)));
        sprite.RenderStretch(0, 0, 96, 64);
        hge->Gfx_EndScene();
    }
    hge->Texture_Free(t);
    // The same file goes through the icon setting too, even when it could not be loaded as a
    // texture.
    hge->System_SetState(HGE_ICON, path.c_str());
    return 0;
}
