/*
 * Builds process-wide state on first use and keeps it for later inputs. SetUpPlayField takes the
 * object from Engine, enters the folder from Scratch and only then runs InitInGame. Failing to
 * make or enter the folder, or to start the engine, aborts the process.
 */
#include "FuzzSupport.h"

#include "GameFlow.h"
#include "main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

std::string* scratch = nullptr;

void RemoveScratch()
{
    // The error_code overload reports failure without throwing; an exception leaving an exit
    // handler would terminate the process.
    std::error_code ec;
    if (scratch)
        std::filesystem::remove_all(*scratch, ec);
}

} // namespace

const std::string& Scratch()
{
    if (!scratch) {
        // mkdtemp replaces the six X's in place, so the buffer must be writable.
        std::string pattern = (std::filesystem::temp_directory_path() / "mwt-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            perror("mkdtemp");
            abort();
        }
        scratch = new std::string(pattern);
        atexit(RemoveScratch);
    }
    return *scratch;
}

std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = std::filesystem::path(Scratch()) / relative;
    std::filesystem::create_directories(path.parent_path());
    // Truncation drops the tail of a longer earlier input; the temporary stream closes at the
    // semicolon, before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   std::streamsize(size));
    return path.string();
}

HGE* Engine(bool initiated)
{
    static HGE* engine = nullptr;
    if (!engine) {
        engine = hgeCreate(0x180);
        // Set only at creation, so later calls keep SetUpPlayField's 1280x720.
        engine->System_SetState(HGE_SCREENWIDTH, 96);
        engine->System_SetState(HGE_SCREENHEIGHT, 64);
    }
    if (initiated && !engine->System_Initiate()) {
        fprintf(stderr, "fuzz: the engine does not start: %s\n", engine->System_GetErrorMessage());
        abort();
    }
    return engine;
}

void SetUpPlayField()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    hge = Engine(false);
    // A width above 800 selects DrawGame's large layout.
    hge->System_SetState(HGE_SCREENWIDTH, 1280);
    hge->System_SetState(HGE_SCREENHEIGHT, 720);
    if (chdir(Scratch().c_str()) != 0) {
        perror("chdir");
        abort();
    }
    CurrentLngName = "English";
    InitInGame();
}

} // namespace fuzz
