// The privacy page and the about view, as a player opens them from the settings in a
// scripted run: what each says, and that Esc or its close button takes the player back to
// the settings and changes nothing else.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "game/scenes/about_credits.h"
#include "tests/app/program_runner.h"

namespace {

using nlohmann::json;
using programtest::FindObject;
using programtest::Outcome;
using programtest::ProgramTest;
using programtest::ReadFile;
using programtest::RunNumhop;

const std::string SETTINGS = "wait 130\nclick ButtonSetting\nwait 2\n";

class SettingsPages : public ProgramTest {
protected:
    json Run(const std::string& script, const std::string& environment = "") {
        std::filesystem::remove_all(dir / "data");  // each run starts from a fresh save
        return RunSeeded(script, environment);
    }
};

std::string TextOf(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object ? (*object)["text"].get<std::string>() : "(none)";
}

bool Shown(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object && (*object)["shown"] == true;
}

TEST_F(SettingsPages, AboutShowsTheVersionTheLicenceAndWhatTheGameIsMadeWith) {
    json report = Run(SETTINGS + "click ButtonAbout\nwait 2\n", "LANG=de_DE.UTF-8 LANGUAGE=");
    EXPECT_TRUE(Shown(report, "PanelAbout"));
    EXPECT_EQ(TextOf(report, "TextAbout"), "Über");
    EXPECT_EQ(TextOf(report, "AboutName"), "NumHop");
    EXPECT_EQ(TextOf(report, "TextVersion"), "Version");
    EXPECT_EQ(TextOf(report, "AboutVersion"), NUMHOP_VERSION);
    EXPECT_EQ(TextOf(report, "TextLicense"), "Lizenz");
    EXPECT_EQ(TextOf(report, "AboutLicense"), "MIT");
    EXPECT_EQ(TextOf(report, "TextCredits"), "Erstellt mit");
    int line = 0;
    for (std::string_view credit : numhop::DesktopCredits()) {
        std::string name = "Credit" + std::to_string(line++);
        EXPECT_TRUE(Shown(report, name)) << name;
        EXPECT_EQ(TextOf(report, name), credit);
    }
    EXPECT_EQ(FindObject(report, "Credit" + std::to_string(line)), nullptr) << "no more lines";
    EXPECT_EQ(TextOf(report, "Credit0"), "SDL2, SDL2_ttf, SDL2_image \u00b7 zlib");
}

TEST_F(SettingsPages, PrivacySaysWhatStaysAndWhichFolderToDelete) {
    const struct {
        const char* locale;
        const char* title;
        const char* lines[3];
    } languages[] = {
        {"en_US.UTF-8",
         "Privacy Policy",
         {"Your progress and scores stay on this device.",
          "NumHop sends nothing over the internet.", "To delete them, delete this folder:"}},
        {"de_DE.UTF-8",
         "Datenschutz-Bestimmungen",
         {"Fortschritt und Punkte bleiben auf diesem Gerät.",
          "NumHop sendet nichts über das Internet.", "Zum Entfernen diesen Ordner löschen:"}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.locale);
        json report = Run(SETTINGS + "click ButtonPrivacy\nwait 2\n",
                          std::string("LANG=") + l.locale + " LANGUAGE=");
        EXPECT_TRUE(Shown(report, "PanelPrivacy"));
        // Both the settings' button and the page's title are named by the key.
        EXPECT_EQ(TextOf(report, "TextPrivacy"), l.title);
        for (int i = 0; i < 3; ++i) {
            std::string name = "TextPrivacy" + std::to_string(i + 1);
            EXPECT_TRUE(Shown(report, name)) << name;
            EXPECT_EQ(TextOf(report, name), l.lines[i]);
        }
        EXPECT_FALSE(Shown(report, "TextPrivacySite"));  // the browser's line, for its storage
        EXPECT_TRUE(Shown(report, "SaveLocation"));
        EXPECT_EQ(TextOf(report, "SaveLocation"), Path("data"));
    }
}

// A replay keeps no save: its privacy page says what stays and that nothing is sent, and
// names no folder to delete.
TEST_F(SettingsPages, AReplayNamesNoFolderToDelete) {
    WriteText("play.txt", SETTINGS + "click ButtonPrivacy\nwait 2\n");
    Outcome recorded = RunNumhop("--headless --seed 7 --data-dir " + Path("data") + " --script " +
                                 Path("play.txt") + " --record " + Path("run.rec"));
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    Outcome replayed =
        RunNumhop("--headless --replay " + Path("run.rec") + " --report " + Path("r.json"));
    ASSERT_EQ(replayed.code, 0) << replayed.out;
    json report = json::parse(ReadFile(dir / "r.json"));
    EXPECT_TRUE(Shown(report, "PanelPrivacy"));
    EXPECT_TRUE(Shown(report, "TextPrivacy2"));
    EXPECT_FALSE(Shown(report, "TextPrivacy3"));
    EXPECT_FALSE(Shown(report, "SaveLocation"));
    EXPECT_EQ(TextOf(report, "SaveLocation"), "");
}

// Each page closes by Esc or by its button, back to the settings; a second Esc closes those.
// Opening and closing a page leaves the save, and what shows, as a run that only waited.
TEST_F(SettingsPages, EscOrTheCloseButtonGoesBackToTheSettingsAndNothingElseChanges) {
    const struct {
        const char* what;
        std::string steps;
        bool settings;
    } cases[] = {
        {"Esc closes the about view", "click ButtonAbout\nwait 2\nkey escape\nwait 2\n", true},
        {"its button closes the about view",
         "click ButtonAbout\nwait 2\nclick ButtonCloseAbout\nwait 2\n", true},
        {"Esc closes the privacy page", "click ButtonPrivacy\nwait 2\nkey escape\nwait 2\n", true},
        {"its button closes the privacy page",
         "click ButtonPrivacy\nwait 2\nclick ButtonClosePrivacy\nwait 2\n", true},
        {"a second Esc closes the settings",
         "click ButtonPrivacy\nwait 2\nkey escape\nwait 2\nkey escape\nwait 2\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json report = Run(SETTINGS + c.steps);
        EXPECT_FALSE(Shown(report, "PanelAbout"));
        EXPECT_FALSE(Shown(report, "PanelPrivacy"));
        EXPECT_EQ(Shown(report, "PanelSettings"), c.settings);

        // The same frames with the settings left as they were, or closed as the case did.
        int frames = report["frames"].get<int>() - 130 - 1 - 2;
        std::string same = SETTINGS + "wait " + std::to_string(frames) + "\n";
        if (!c.settings) same = SETTINGS + "key escape\nwait " + std::to_string(frames - 1) + "\n";
        json waited = Run(same);
        EXPECT_EQ(report["frames"], waited["frames"]);
        EXPECT_EQ(report["prefs"], waited["prefs"]);
        EXPECT_EQ(report["player"], waited["player"]);
        EXPECT_EQ(report["board"], waited["board"]);
        ASSERT_EQ(report["objects"].size(), waited["objects"].size());
        for (size_t i = 0; i < report["objects"].size(); ++i) {
            json object = report["objects"][i];
            json other = waited["objects"][i];
            if (object["name"] == "SaveLocation") continue;  // filled as the page opened
            // The drawn pointer stays where the last press was.
            if (object["name"] == "Cursor") object.erase("rect"), other.erase("rect");
            EXPECT_EQ(object, other);
        }
    }
}

}  // namespace
