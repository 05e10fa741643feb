// The desktop's wish for less motion: the X settings manager's Gtk/EnableAnimations, else
// gtk-enable-animations in the user's GTK settings.ini.
#include "engine/backends/system_motion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/backends/motion_settings.h"
#include "tests/support/xvfb_server.h"

// Last: its macros (None, Bool, Status) would clash with the names of the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using engine::AnimationsInGtkSettings;
using engine::AnimationsInXSettings;

// Checks the wish for less motion at two levels: the parsers on bytes and text made here, then
// SystemPrefersReducedMotion against a real environment. XSettingsBytes builds the property values
// for both levels, and the X test publishes them on a private server. The SystemMotion fixture
// points XDG_CONFIG_HOME at a temporary folder, so the settings of whoever runs the tests play no
// part. These constants are the type bytes that open each setting.
constexpr uint8_t X_INTEGER = 0, X_STRING = 1, X_COLOR = 2;

// An _XSETTINGS_SETTINGS value as a settings manager writes it, in either byte order.
class XSettingsBytes {
public:
    // Writes the fixed start of the value: the byte order, three bytes of padding, a serial, and
    // the number of settings. That number is not known yet, so four zero bytes hold its place at
    // offset 8.
    explicit XSettingsBytes(bool msbFirst) : msbFirst(msbFirst) {
        bytes += static_cast<char>(msbFirst ? 1 : 0);
        bytes += std::string(3, '\0');
        Card(7, 4);  // serial
        countAt = bytes.size();
        Card(0, 4);
    }
    XSettingsBytes& Integer(const std::string& name, uint32_t value) {
        Header(X_INTEGER, name);
        Card(value, 4);
        return *this;
    }
    // The length written is that of the text alone; the padding after it is not counted.
    XSettingsBytes& String(const std::string& name, const std::string& value) {
        Header(X_STRING, name);
        Card(static_cast<uint32_t>(value.size()), 4);
        Padded(value);
        return *this;
    }
    XSettingsBytes& Color(const std::string& name) {
        Header(X_COLOR, name);
        // A colour is four 16-bit channels, 8 bytes with no length before them, so a reader must
        // know the size to step over it.
        bytes += std::string(8, '\x7f');
        return *this;
    }
    // Fills the count into a copy. Four bytes replace four, so nothing after them moves, and the
    // builder itself can still be added to.
    std::string Done() const {
        std::string out = bytes;
        std::string count = Encoded(settings, 4);
        out.replace(countAt, 4, count);
        return out;
    }

private:
    // Each kind of setting passes through here, which is what keeps the count right.
    void Header(uint8_t type, const std::string& name) {
        ++settings;
        bytes += static_cast<char>(type);
        bytes += '\0';
        Card(static_cast<uint32_t>(name.size()), 2);
        Padded(name);
        Card(3, 4);  // last change
    }
    // Pads with zeros to a multiple of four: 9 characters get 3 more, and 20 get none because the
    // outer remainder turns 4 into 0.
    void Padded(const std::string& text) {
        bytes += text;
        bytes += std::string((4 - text.size() % 4) % 4, '\0');
    }
    std::string Encoded(uint32_t value, int width) const {
        std::string out;
        for (int i = 0; i < width; ++i) {
            // Picks which byte goes out first. The value 20 in two bytes is 00 14 with the most
            // significant first and 14 00 otherwise.
            int shift = 8 * (msbFirst ? width - 1 - i : i);
            out += static_cast<char>((value >> shift) & 0xff);
        }
        return out;
    }
    void Card(uint32_t value, int width) { bytes += Encoded(value, width); }

    bool msbFirst;
    std::string bytes;
    size_t countAt = 0;
    uint32_t settings = 0;
};

TEST(MotionSettings, ReadsGtkEnableAnimationsFromTheXSettingsProperty) {
    // The wanted setting stands last, so it is found only if the string and the colour before it
    // are stepped over by their exact sizes.
    const std::string many = XSettingsBytes(false)
                                 .String("Net/ThemeName", "Adwaita")
                                 .Color("Gtk/Color")
                                 .Integer("Gtk/EnableAnimations", 0)
                                 .Done();
    // An empty result means the property does not say, which is not the same as false. Cutting two
    // bytes off the first value leaves its last integer half there, and that must count as not
    // said.
    const struct {
        const char* what;
        std::string property;
        std::optional<bool> expected;
    } cases[] = {
        {"off, after a string and a colour", many, false},
        {"on, most significant byte first",
         XSettingsBytes(true)
             .Integer("Net/DoubleClickTime", 400)
             .Integer("Gtk/EnableAnimations", 1)
             .Done(),
         true},
        {"not named", XSettingsBytes(false).Integer("Net/DoubleClickTime", 400).Done(),
         std::nullopt},
        {"cut short", many.substr(0, many.size() - 2), std::nullopt},
        {"a prefix of the name", XSettingsBytes(false).Integer("Gtk/Enable", 0).Done(),
         std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimationsInXSettings(c.property), c.expected) << c.what;
}

TEST(MotionSettings, ReadsGtkEnableAnimationsFromTheSettingsGroupOfAKeyFile) {
    // The last of two entries wins, spaces and a carriage return around the value are ignored, and
    // a line in a comment, in another group or before any group does not count.
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"[Settings]\ngtk-enable-animations=false\n", false},
        {"# mine\n[Settings]\ngtk-theme-name=Adwaita\n  gtk-enable-animations = 0 \r\n", false},
        {"[Settings]\ngtk-enable-animations=true", true},
        {"[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=1\n", true},
        {"[Settings]\ngtk-enable-animations=maybe\n", std::nullopt},
        {"[Settings]\n#gtk-enable-animations=false\n", std::nullopt},
        {"[Other]\ngtk-enable-animations=false\n", std::nullopt},
        {"gtk-enable-animations=false\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimationsInGtkSettings(c.text), c.expected) << c.text;
}

// Sets an environment variable, or unsets it (null), for one test; puts the old one back.
class ScopedVariable {
public:
    // The old value is copied before it is replaced, as getenv's pointer may not survive setenv.
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        Set(value);
    }
    ~ScopedVariable() { Set(before ? before->c_str() : nullptr); }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::optional<std::string> before;
};

// Gives each test a configuration folder of its own, named by process and test so that runs side
// by side do not meet.
class SystemMotion : public ::testing::Test {
protected:
    void SetUp() override {
        config = fs::temp_directory_path() /
                 ("numhop-motion-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an earlier run is cleared
        // first.
        fs::remove_all(config);
        fs::create_directories(config);
        // Held in an optional because the path is known only here, and because TearDown must be
        // able to end it early.
        configHome.emplace("XDG_CONFIG_HOME", config.c_str());
    }
    void TearDown() override {
        // The variable goes back first, so it never names a folder that has been removed.
        configHome.reset();
        fs::remove_all(config);
    }
    void WriteGtkSettings(const std::string& gtk, const std::string& text) const {
        fs::create_directories(config / gtk);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before anything reads it.
        std::ofstream(config / gtk / "settings.ini") << text;
    }

    fs::path config;
    std::optional<ScopedVariable> configHome;
};

TEST_F(SystemMotion, WithoutAnXServerTheGtkSettingsFileDecides) {
    // Without DISPLAY there is no X server to ask, whatever desktop the tests run on.
    ScopedVariable noDisplay("DISPLAY", nullptr);
    EXPECT_FALSE(engine::SystemPrefersReducedMotion()) << "nothing names it";
    WriteGtkSettings("gtk-4.0", "[Settings]\ngtk-enable-animations=false\n");
    EXPECT_TRUE(engine::SystemPrefersReducedMotion());
    // Both files now exist and disagree, so the answer shows which one is taken.
    WriteGtkSettings("gtk-3.0", "[Settings]\ngtk-enable-animations=true\n");
    EXPECT_FALSE(engine::SystemPrefersReducedMotion()) << "GTK 3's file is read first";
}

// A settings manager of the test's own, on an X server of its own: it holds the screen's
// settings selection and keeps the settings on its window, as GNOME's daemon does.
TEST_F(SystemMotion, TheXSettingsManagerComesBeforeTheGtkSettingsFile) {
    xvfbtest::XvfbServer xvfb(64, 64);
    ASSERT_FALSE(xvfb.Display().empty()) << xvfb.Error();
    ScopedVariable display("DISPLAY", xvfb.Display().c_str());
    // Connected first and to the end, as a desktop's clients are: a server whose last client
    // leaves resets itself, and refuses connections meanwhile.
    Display* manager = XOpenDisplay(xvfb.Display().c_str());
    ASSERT_NE(manager, nullptr);
    // The file allows animations, so a wish for less motion further down can only come from the
    // manager.
    WriteGtkSettings("gtk-3.0", "[Settings]\ngtk-enable-animations=true\n");
    EXPECT_FALSE(engine::SystemPrefersReducedMotion()) << "no manager yet: the file's true";

    Window window = XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 1, 1, 0, 0, 0);
    Atom settings = XInternAtom(manager, "_XSETTINGS_SETTINGS", False);
    // Owning this selection is what marks a settings manager; the number at its end is the screen,
    // here 0.
    XSetSelectionOwner(manager, XInternAtom(manager, "_XSETTINGS_S0", False), window, CurrentTime);
    // Off, then on: the second round also shows that the setting is read afresh at each call.
    for (uint32_t enabled : {0u, 1u}) {
        std::string value = XSettingsBytes(false)
                                .String("Net/ThemeName", "Adwaita")
                                .Integer("Gtk/EnableAnimations", enabled)
                                .Done();
        // Format 8 sends plain bytes, which the server never swaps; the value names its own byte
        // order. Replacing drops the round before.
        XChangeProperty(manager, window, settings, settings, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()),
                        static_cast<int>(value.size()));
        // Waits until the server has handled the change. The function under test is not given this
        // connection, so a request still in the buffer would be unseen by it.
        XSync(manager, False);
        EXPECT_EQ(engine::SystemPrefersReducedMotion(), enabled == 0) << "enabled " << enabled;
    }
    XCloseDisplay(manager);
}

}  // namespace
