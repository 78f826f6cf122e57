// The engine's INI file and log file.
//
// The INI file is read afresh at every read and rewritten at every write, so
// a value set is on disk at once and other writers' keys are kept. It works
// before the engine is initiated; with no INI file set, reads give the
// fallback and writes do nothing.
#include "internal.h"

#include <SimpleIni.h>

#include <cmath>
#include <cstdlib>

namespace mwt_engine {

namespace {

// Loads the INI file; false when no INI file is set. A missing or unreadable
// file is an empty document.
bool LoadIni(const Engine& e, CSimpleIniA& ini)
{
    if (e.iniFile.empty())
        return false;
    // Resolved as for writing, so a doubled separator reads the same file
    // that a write would create.
    std::string path = ResolvePath(e.iniFile.c_str(), true);
    if (!path.empty())
        ini.LoadFile(path.c_str());
    return true;
}

void WriteIni(Engine& e, const char* section, const char* name, const char* value)
{
    if (!section || !name || !value)
        return;
    CSimpleIniA ini(false, false, false);
    if (!LoadIni(e, ini))
        return;
    ini.SetValue(section, name, value);
    std::string path = ResolvePath(e.iniFile.c_str(), true);
    if (path.empty() || ini.SaveFile(path.c_str(), false) < 0)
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
    fputs(text ? text : "", e.log);
    fputc('\n', e.log);
    fflush(e.log);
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
    return v ? atoi(v) : def_val;
}

void HGE::Ini_SetFloat(const char* section, const char* name, float value)
{
    // The shortest text that reads back as the same float.
    char buf[48];
    for (int digits = 6; digits <= 9; digits++) {
        snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        if (strtof(buf, nullptr) == value || std::isnan(value))
            break;
    }
    WriteIni(*gEngine, section, name, buf);
}

float HGE::Ini_GetFloat(const char* section, const char* name, float def_val)
{
    CSimpleIniA ini(false, false, false);
    const char* v = ReadIni(*gEngine, ini, section, name);
    return v ? float(atof(v)) : def_val;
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
