// The engine's INI file and log file.
//
// The INI file is read afresh at every read and rewritten at every write, so
// a value set is on disk at once and other writers' keys are kept. It works
// before the engine is initiated; with no INI file set, reads give the
// fallback and writes do nothing.
#include "atomicfile.h"
#include "internal.h"
#include "regularfile.h"

#include <SimpleIni.h>

#include <charconv>
#include <climits>
#include <cstdlib>

namespace mwt_engine {

namespace {

// Loads the INI file; false when no INI file is set. A missing or unreadable
// file, or anything but a regular file, is an empty document.
bool LoadIni(const Engine& e, CSimpleIniA& ini)
{
    if (e.iniFile.empty())
        return false;
    // Resolved as for writing, so a doubled separator reads the same file
    // that a write would create.
    std::string path = ResolvePath(e.iniFile.c_str(), true);
    std::string text;
    if (!path.empty() && ReadRegularFile(path, text))
        ini.LoadData(text);
    return true;
}

// Changes one key and writes the whole file anew through a temporary file,
// so a full disk or a crash leaves the old file as it was.
void WriteIni(Engine& e, const char* section, const char* name, const char* value)
{
    if (!section || !name || !value)
        return;
    CSimpleIniA ini(false, false, false);
    if (!LoadIni(e, ini))
        return;
    std::string path = ResolvePath(e.iniFile.c_str(), true);
    std::string text;
    if (path.empty() || ini.SetValue(section, name, value) < 0 || ini.Save(text, false) < 0 ||
        !WriteFileAtomically(path, text))
        ReportError(e, "cannot write the INI file %s", e.iniFile.c_str());
}

// The value as stored, or null when the key (or the INI file) is missing.
// The document must outlive the returned text.
const char* ReadIni(const Engine& e, CSimpleIniA& ini, const char* section, const char* name)
{
    if (!section || !name || !LoadIni(e, ini))
        return nullptr;
    return ini.GetValue(section, name, nullptr);
}

} // namespace

void OpenLog(Engine& e)
{
    CloseLog(e);
    if (e.logFile.empty())
        return;
    std::string path = ResolvePath(e.logFile.c_str(), true);
    if (!path.empty())
        e.log = fopen(path.c_str(), "w");
    if (!e.log)
        ReportError(e, "cannot open the log file %s", e.logFile.c_str());
    e.logFailed = false;
}

void CloseLog(Engine& e)
{
    if (e.log)
        fclose(e.log);
    e.log = nullptr;
}

} // namespace mwt_engine

using namespace mwt_engine;

void HGE::System_Log(const char* text)
{
    Engine& e = *gEngine;
    if (!e.log)
        return;
    bool ok = fputs(text ? text : "", e.log) >= 0;
    ok = fputc('\n', e.log) != EOF && ok;
    ok = fflush(e.log) == 0 && ok;
    if (!ok && !e.logFailed) { // said once: a full disk would say it at every line
        e.logFailed = true;
        // On stderr only: the log is what fails.
        fprintf(stderr, "engine: cannot write the log file %s\n", e.logFile.c_str());
    }
}

void HGE::Ini_SetInt(const char* section, const char* name, int value)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%d", value);
    WriteIni(*gEngine, section, name, buf);
}

int HGE::Ini_GetInt(const char* section, const char* name, int def_val)
{
    CSimpleIniA ini(false, false, false);
    const char* v = ReadIni(*gEngine, ini, section, name);
    if (!v)
        return def_val;
    long n = strtol(v, nullptr, 10); // out of range: the nearest int
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : int(n);
}

void HGE::Ini_SetFloat(const char* section, const char* name, float value)
{
    // The shortest text that reads back as the same float.
    char buf[48];
    auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
    *end = '\0';
    WriteIni(*gEngine, section, name, buf);
}

float HGE::Ini_GetFloat(const char* section, const char* name, float def_val)
{
    CSimpleIniA ini(false, false, false);
    const char* v = ReadIni(*gEngine, ini, section, name);
    return v ? strtof(v, nullptr) : def_val; // out of range: infinity, never undefined
}

void HGE::Ini_SetString(const char* section, const char* name, const char* value)
{
    WriteIni(*gEngine, section, name, value ? value : "");
}

std::string HGE::Ini_GetString(const char* section, const char* name, const char* def_val)
{
    CSimpleIniA ini(false, false, false);
    const char* v = ReadIni(*gEngine, ini, section, name);
    return v ? v : def_val ? def_val : "";
}
