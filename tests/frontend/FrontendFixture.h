// Shared set-up of the front-end tests: an initiated engine of a chosen size
// with the real catalogue loaded (kept between tests of the same size), a
// fresh home folder per test, the front end's globals back at their start
// values, the log read back as lines, and scripted mouse and key frames.
#pragma once

#include "TestSupport.h"

#include "MainMenu.h"
#include "main.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frontend_test {

// An initiated engine of W x H with the catalogue loaded; replaced when a
// test asks for another size. The working directory is the game folder.
void UseScreen(int W, int H);

// The game's globals as at program start, in the menu state with the Earth theme.
void ResetFrontEnd();

// Skips a test that needs the asset packs (the fonts, the pictures) when the
// build made no content.
#define SKIP_WITHOUT_PACKS()                                                                                           \
    do {                                                                                                               \
        if (!mwt_test::PacksBuilt())                                                                                   \
            GTEST_SKIP() << "no asset packs in the game folder (content build off?)";                                  \
    } while (0)

class FrontEnd : public ::testing::Test {
protected:
    // Screen size of the fixture; a test may call UseScreen itself.
    virtual int ScreenW() const { return 1280; }
    virtual int ScreenH() const { return 720; }

public:
    void SetUp() override;
    void TearDown() override;

    std::string SaveFolder() const { return home->Documents() + "/Mwt_Saves_2"; }
    std::string SaveFile(const std::string& name) const { return SaveFolder() + "/" + name; }
    void WriteSave(const std::string& name, const std::string& text) const;
    bool SaveExists(const std::string& name) const;
    std::string ReadSave(const std::string& name) const { return mwt_test::ReadFile(SaveFile(name)); }
    // key=value pairs of one section of an INI file in the save folder.
    std::map<std::string, std::string> Keys(const std::string& name, const std::string& section) const;
    // Files in the save folder, sorted.
    std::vector<std::string> SaveFiles() const;

    // The log written since the last call (or since the test began).
    std::vector<std::string> TakeLog();

    // A profile list naming the five slots ("" for a free slot) with the
    // current slot, and a progress file for each named player whose puzzle
    // position is its slot number times ten.
    void WriteList(const std::vector<std::string>& names, int current, bool progressFiles = true) const;

    // One frame of input: the mouse at (x, y) with the buttons as given, a
    // key and a typed character.
    void Input(float x, float y, bool left = false, bool right = false, int key = 0, int chr = 0);

    std::unique_ptr<mwt_test::TempHome> home;
    std::string logFile;
};

// A list and progress text of the store's format.
std::string ListText(const std::vector<std::string>& names, int current);
std::string ProgressText(int pcl, const std::string& tp = "none");

} // namespace frontend_test
