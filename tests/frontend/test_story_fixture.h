// Shared set-up of the story tests, on top of the front end's fixture (an
// engine of the fixture's size with the real catalogue, a fresh home): a
// scratch game folder (the real sounds, texts, levels and maps linked in,
// scenes written per test), a silent audio device, the story screen set up,
// and frames of the story screen with scripted mouse buttons.
#pragma once

#include "FrontendFixture.h"
#include "TestSupport.h"

#include "SceneryFiles.h"
#include "main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story_test {

constexpr float Dt = 1.0f / 60.0f;

// The real game folder (the build's run folder).
std::string GameDir();

// A scene file's text from key=value lines; every key the loader reads that
// the lines do not name is written with its "nothing" value, unused hotspots
// off the picture.
std::string SceneText(const std::vector<std::string>& lines);

class Story : public frontend_test::FrontEnd {
public:
    void SetUp() override;
    void TearDown() override;

    // Writes "\Data\Scenery\<name>" in the scratch folder (the full text).
    void WriteScene(const std::string& name, const std::string& text) const;
    // Writes a scene built by SceneText.
    void Scene(const std::string& name, const std::vector<std::string>& lines) const
    {
        WriteScene(name, SceneText(lines));
    }
    static std::string Path(const std::string& name) { return "\\Data\\Scenery\\" + name; }
    void Load(const std::string& name) const { LoadScenery(Path(name).c_str()); }

    // The mouse at (x, y) in engine coordinates with the buttons as given,
    // for the next frames.
    void Mouse(float x, float y, bool left = false, bool right = false);
    // The mouse placed so that the screen's hit-test point is (x, y).
    void Point(float x, float y, bool left = false, bool right = false) { Mouse(x + 10, y + 3, left, right); }
    // One frame of the story screen: its logic (while the state is story and
    // the backdrop has faded in, as the frame loop runs it), then its drawing.
    void Frame(float dt = Dt);
    void Frames(int n, float dt = Dt);
    // The log written since the test began.
    std::string Log() const;

    std::unique_ptr<mwt_test::TempDir> game;
    std::string oldCwd;
    float mx = 5, my = 5;
    bool left = false, right = false;
};

// The story fixture at the screen size of the test's parameter.
struct Screen {
    int W, H;
};
class StoryOnScreen : public Story, public ::testing::WithParamInterface<Screen> {
protected:
    int ScreenW() const override { return GetParam().W; }
    int ScreenH() const override { return GetParam().H; }
};

} // namespace story_test
