// Small helpers shared by every unit: string copies, file tests, angles and
// distances, INI flags, the documents and save folders, the working
// directory, the desktop size and the error message box.
#include "main.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

// Gives the other units their common ground: text and number conversions, the mouse point for hit
// tests, sliding window motion, and the folders and paths the game reads and writes. Sliding
// windows keep their own position and flags and pass them in by reference, so the helpers hold no
// state. The save path is built in steps, from the environment or the user-dirs file to a
// documents folder that is created if needed, and then to the game's subfolder. ConvertStrToChar
// returns a new array that the caller owns and must free with delete[].
char* ConvertStrToChar(std::string str)
{
    char* copy = new char[str.size() + 1];
    memcpy(copy, str.data(), str.size());
    copy[str.size()] = '\0';
    return copy;
}

// The result is inverted from what the name suggests: 0 when the path exists, 1 when it does not,
// is null or cannot be resolved. A folder counts as existing too.
int fexist(const char* filename)
{
    if (!filename)
        return 1;
    const std::string path = ResolvePath(filename);
    // With an error code the test reports failure as not existing instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return 1;
    return 0;
}

double DegToRad(double angle)
{
    return angle * 3.141592653589793 / 180.0;
}

float DistanceBetween(float X1, float Y1, float X2, float Y2)
{
    // The differences are taken in double, so the squares lose less precision before the result is
    // narrowed to float.
    double dx = double(X1) - double(X2);
    double dy = double(Y1) - double(Y2);
    return float(std::sqrt(dx * dx + dy * dy));
}

// Shifts the mouse position by a fixed 10 left and 3 up. Hit tests that are to agree with each
// other must all use this point.
void GetHitTestPoint(float& x, float& y)
{
    hge->Input_GetMousePos(&x, &y);
    x -= 10;
    y -= 3;
}

bool atob(int value)
{
    return value != 0;
}

// ------------------------------------------------------------ sliding windows

namespace {
const float SlideSpeed = 1350.0f;
}

// Puts a window away at once, without a slide. ShowSlidingWindow starts from the same place below
// the screen but sets both flags.
void ParkSlidingWindow(float& y, bool& open, bool& onScreen)
{
    y = float(hge->System_GetState(HGE_SCREENHEIGHT));
    open = false;
    onScreen = false;
}

void ShowSlidingWindow(float& y, bool& open, bool& onScreen)
{
    y = float(hge->System_GetState(HGE_SCREENHEIGHT));
    open = true;
    onScreen = true;
}

// Call once per frame. The two flags give three states: open, closed but still sliding out, and
// gone. At 60 frames per second a step is 22.5 pixels.
void SlideWindow(float& y, float targetY, bool open, bool& onScreen, float DeltaT)
{
    const float H = float(hge->System_GetState(HGE_SCREENHEIGHT));
    if (onScreen && !open) {
        if (y < H)
            y += SlideSpeed * DeltaT;
        // Also true at once when the window is closed before it has risen, so onScreen cannot stay
        // set.
        if (y >= H) {
            onScreen = false;
            y = H;
        }
    }
    if (open && y > targetY) {
        y -= SlideSpeed * DeltaT;
        // Stops the last step from overshooting, and keeps y from moving again once it equals the
        // target.
        if (y < targetY)
            y = targetY;
    }
}

void MenuWindowPlace(float& x, float& targetY)
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    // On screens up to 800 wide the window moves 96 further left: x is 48 at 800, but 256 at 1024,
    // where it is centred.
    x = float(W / 2 - 256 - (W <= 800 ? 96 : 0));
    targetY = float(H / 2 - 256);
}

// ------------------------------------------------------------ folders

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // The call's own result is ignored because it is false when the folder already exists. Asking
    // IsFolder afterwards covers both cases, and also fails when a plain file has that name.
    std::filesystem::create_directories(path, ec);
    return IsFolder(path);
}

namespace {

// A path with every run of '/' folded to one and no '/' at the end. A home
// or config folder given with a trailing '/' would otherwise put a doubled
// separator inside the names built on it, which name no file.
std::string FoldSeparators(const std::string& path)
{
    std::string out;
    // A slash is dropped only when the last character kept is one too, so "/home//u/" becomes
    // "/home/u" once the end is trimmed.
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/'))
            out += c;
    // The size test keeps a lone "/" from becoming an empty path.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// The documents folder named in the user's XDG user-dirs file
// ("XDG_DOCUMENTS_DIR="$HOME/Documents""), or "" when it names none.
std::string DocumentsFromUserDirs(const std::string& home)
{
    const char* configHome = getenv("XDG_CONFIG_HOME");
    // An unset or empty variable falls back to the .config folder under home.
    std::string config = (configHome && *configHome) ? configHome : home + "/.config";
    std::ifstream in(ResolvePath(FoldSeparators(config + "/user-dirs.dirs").c_str()));
    std::string line, found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        // Trailing blanks and a carriage return must go first, or the closing quote would not be
        // the last character and the quotes would stay.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Documents" becomes "/home/u/Documents". Other variables are
        // not expanded, and a relative value is placed under home.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        else if (!value.empty() && value[0] != '/')
            value = home + "/" + value;
        // The loop goes on after a match, so the last entry in the file wins.
        found = value;
    }
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

} // namespace

// Tries the environment variable, then the user-dirs file, then Documents under home. HOME is
// required even when the variable names the folder. path is written only on success.
bool GetDocumentsFolder(std::string& path)
{
    const char* home = getenv("HOME");
    if (!home || !*home)
        return false;
    std::string docs;
    const char* env = getenv("XDG_DOCUMENTS_DIR");
    if (env && *env)
        docs = env;
    if (docs.empty())
        docs = DocumentsFromUserDirs(home);
    if (docs.empty())
        docs = std::string(home) + "/Documents";
    docs = FoldSeparators(docs);
    if (!MakeFolders(docs))
        return false;
    path = docs;
    return true;
}

// Joins with exactly one slash whatever separators the two parts bring. "/home/u/Documents" and
// "\Mwt_Saves_2\" give "/home/u/Documents/Mwt_Saves_2". Backslashes are converted in the name
// only, not inside the folder.
std::string PathAppend(const std::string& folder, const std::string& name)
{
    std::string base = folder;
    while (!base.empty() && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    size_t skip = 0;
    while (skip < name.size() && (name[skip] == '/' || name[skip] == '\\'))
        skip++;
    std::string tail = name.substr(skip);
    for (char& c : tail)
        if (c == '\\')
            c = '/';
    while (!tail.empty() && tail.back() == '/')
        tail.pop_back();
    if (tail.empty())
        return base;
    return base + "/" + tail;
}

// Only builds the path; the documents folder is created on the way, the save folder itself is not.
bool GetSaveFolder(std::string& path)
{
    std::string docs;
    if (!GetDocumentsFolder(docs))
        return false;
    path = PathAppend(docs, "\\Mwt_Saves_2\\");
    return true;
}

std::string WorkingDirPath(const std::string& relative)
{
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // Plain concatenation, so relative must bring its own leading separator. If the working
    // directory cannot be read, "." stands in for it.
    return (ec ? std::string(".") : cwd.string()) + relative;
}

// ------------------------------------------------------------ display and messages

void GetDesktopResolution(int& horizontal, int& vertical)
{
    horizontal = 0;
    vertical = 0;
    // Starts the video subsystem only when it is not yet running. On any failure both sizes stay
    // 0, which callers must expect.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        horizontal = mode.w;
        vertical = mode.h;
    }
}

void ShowErrorBox(const char* title, const char* text)
{
    // Written to the error stream first, so the message is kept even when no box can be shown.
    fprintf(stderr, "%s: %s\n", title, text);
    // Headless drivers have no screen to show a box on.
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver is current before video is initialised, so the requested one is taken from the
    // environment.
    if (!driver)
        driver = getenv("SDL_VIDEODRIVER");
    if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0))
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}
