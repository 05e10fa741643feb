// Which layer may include which headers (README, Layout). The build cannot catch all of
// these: every target includes from the source root, and Debian's library headers lie on the
// compiler's own path. So this reads the sources: it resolves each include as the compiler
// would (the including file's folder, then the source root) and judges the file it names,
// however the include spells its path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_ROOT = fs::path(NUMHOP_TEST_DATA).parent_path().parent_path();
const char* const SOURCE_FOLDERS[] = {"engine", "platform", "game", "app", "tests"};
const char* const SOURCE_EXTENSIONS[] = {".h", ".hpp", ".c", ".cpp", ".inl"};

// The headers of SDL, OpenGL (libepoxy, GLU, GLES, EGL), OpenAL, Bullet, the font libraries,
// libpng, X11 and emscripten; SQLite's apart, since tests may read a save with it.
// Matched at the start of the include's path.
const std::regex LIBRARY_HEADER(
    R"(^(SDL[^/]*\.h|SDL2/|GL/|GLES\d?/|EGL/|epoxy/|AL/|al\.h|alc\.h|btBullet|bullet/|Bullet|)"
    R"(LinearMath/|ft2build\.h|freetype|hb\.h|hb-|harfbuzz/|fribidi|fontconfig/|png\.h|)"
    R"(pngconf\.h|libpng|X11/|emscripten))");
const std::regex SQLITE_HEADER("^sqlite3");

struct Include {
    fs::path from;      ///< the including file, from the source root
    std::string spelt;  ///< as written between the quotes or brackets
    fs::path names;  ///< the project's file it names, from the source root; empty: a system header
};

bool StartsWith(const fs::path& path, const std::string& folder) {
    return path.generic_string().starts_with(folder);
}

bool IsSource(const fs::path& path) {
    for (const char* extension : SOURCE_EXTENSIONS)
        if (path.extension() == extension) return true;
    return false;
}

// What the compiler would open: the including file's folder first for a quoted include, then
// the source root, which every target includes from.
fs::path Resolve(const fs::path& root, const fs::path& from, const std::string& spelt,
                 bool quoted) {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(root / from.parent_path() / spelt);
    candidates.push_back(root / spelt);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;
        fs::path relative = candidate.lexically_normal().lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") return relative;
    }
    return {};
}

std::vector<Include> IncludesUnder(const fs::path& root) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const char* folder : SOURCE_FOLDERS) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const fs::path from = entry.path().lexically_relative(root);
            std::ifstream file(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(file, line)) {
                if (!std::regex_search(line, match, INCLUDE)) continue;
                const std::string spelt = match[2];
                found.push_back({from, spelt, Resolve(root, from, spelt, match[1] == "\"")});
            }
        }
    }
    return found;
}

struct Rule {
    std::string folder;                  ///< the including files this rule is for
    std::string except;                  ///< … but not these ("" for none)
    std::vector<std::string> forbidden;  ///< project folders they may not include
    bool noLibraries = false;            ///< nor a library's header
    bool noSqlite = false;               ///< nor SQLite's
    std::string why;
};

const std::vector<Rule>& Rules() {
    const std::string onlyBackends = "only engine/backends includes the libraries' headers";
    static const std::vector<Rule> rules = {
        {"engine/",
         "engine/backends/",
         {"game/", "app/", "platform/", "engine/backends/"},
         true,
         true,
         "the engine knows nothing of the game, the program, the platform packages or its "
         "backends (reached through its own interfaces); " +
             onlyBackends},
        {"engine/backends/",
         "",
         {"game/", "app/", "platform/"},
         false,
         false,
         "the backends know nothing of the game, the program or the platform packages"},
        {"platform/",
         "",
         {"game/", "app/", "engine/backends/"},
         true,
         true,
         "the platform stand-ins know nothing of the game, the program or the backends; " +
             onlyBackends},
        {"game/",
         "",
         {"app/", "engine/backends/"},
         true,
         true,
         "the game knows nothing of the program or the backends; " + onlyBackends},
        {"app/", "", {}, true, true, onlyBackends},
        // The game's tests link the game alone; any test may read a save with SQLite.
        {"tests/game/",
         "",
         {"app/", "engine/backends/"},
         false,
         false,
         "the game's tests link the game alone"},
        {"tests/", "tests/engine/backends/", {}, true, false, onlyBackends + " (and its tests)"},
    };
    return rules;
}

// One line for each include that breaks a rule.
std::vector<std::string> Breaches(const fs::path& root) {
    std::vector<std::string> breaches;
    for (const Include& include : IncludesUnder(root)) {
        for (const Rule& rule : Rules()) {
            if (!StartsWith(include.from, rule.folder)) continue;
            if (!rule.except.empty() && StartsWith(include.from, rule.except)) continue;
            bool breaks = false;
            if (!include.names.empty()) {
                for (const std::string& folder : rule.forbidden)
                    breaks = breaks || StartsWith(include.names, folder);
            } else {
                breaks = (rule.noLibraries && std::regex_search(include.spelt, LIBRARY_HEADER)) ||
                         (rule.noSqlite && std::regex_search(include.spelt, SQLITE_HEADER));
            }
            if (breaks)
                breaches.push_back(include.from.generic_string() + " includes " + include.spelt +
                                   ": " + rule.why);
        }
    }
    return breaches;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToItsLayer) {
    ASSERT_TRUE(fs::is_directory(SOURCE_ROOT / "engine")) << SOURCE_ROOT;
    for (const std::string& breach : Breaches(SOURCE_ROOT)) ADD_FAILURE() << breach;
}

// Planted in a tree of their own: includes that a check of the spelling alone let through.
TEST(Layers, AnIncludeIsJudgedByTheFileItNamesHoweverItIsSpelt) {
    const fs::path root = fs::temp_directory_path() / ("numhop-layers-" + std::to_string(getpid()));
    fs::remove_all(root);
    Write(root / "engine/backends/sdl_window.h", "");
    Write(root / "game/board/tile.h", "");
    Write(root / "game/board/tile.cpp",
          "#include \"../../engine/backends/sdl_window.h\"\n#include \"game/board/tile.h\"\n");
    Write(root / "engine/scene.inl", "#include \"engine/../game/board/tile.h\"\n");
    Write(root / "app/page.cpp", "#include <emscripten.h>\n");
    Write(root / "platform/haptics.cpp", "#include <GLES3/gl3.h>\n#include <vector>\n");
    Write(root / "tests/game/tile_test.cpp", "#include \"app/options.h\"\n");
    Write(root / "app/options.h", "");
    Write(root / "engine/backends/page.cpp", "#include <emscripten.h>\n#include <X11/Xlib.h>\n");

    std::vector<std::string> breaches = Breaches(root);
    fs::remove_all(root);
    const char* const expected[] = {
        "game/board/tile.cpp includes ../../engine/backends/sdl_window.h",
        "engine/scene.inl includes engine/../game/board/tile.h",
        "app/page.cpp includes emscripten.h", "platform/haptics.cpp includes GLES3/gl3.h",
        "tests/game/tile_test.cpp includes app/options.h"};
    ASSERT_EQ(breaches.size(), std::size(expected)) << testing::PrintToString(breaches);
    for (const char* line : expected) {
        bool found = false;
        for (const std::string& breach : breaches) found = found || breach.starts_with(line);
        EXPECT_TRUE(found) << line << " in " << testing::PrintToString(breaches);
    }
}

}  // namespace
