// Links every library of the browser build and calls into each, under node: a quick proof
// that scripts/web/build_libs.sh built a working, complete prefix. Prints one line per
// library and exits non-zero on the first that fails. The font comes in as /font.ttf
// (--embed-file).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <png.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counted by Report and turned into the exit status by main, so a failed check doesn't keep the
// later ones from running.
int failures = 0;

void Report(const char* library, bool ok, const std::string& detail) {
    std::printf("smoke: %-10s %s %s\n", library, ok ? "ok  " : "FAIL", detail.c_str());
    if (!ok) {
        ++failures;
    }
}

void CheckZlib() {
    const char text[] = "numhop numhop numhop numhop";
    // The most that compressing this many bytes can take, so compress() doesn't run out of room.
    std::vector<Bytef> packed(compressBound(sizeof text));
    // Goes in as the room in the buffer and comes out as the bytes written, which is the length
    // uncompress() then needs. `back_size` works the same way.
    uLongf packed_size = packed.size();
    Bytef back[sizeof text] = {};
    uLongf back_size = sizeof back;
    bool ok = compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(text),
                       sizeof text) == Z_OK &&
              uncompress(back, &back_size, packed.data(), packed_size) == Z_OK &&
              std::memcmp(back, text, sizeof text) == 0;
    Report("zlib", ok, zlibVersion());
}

// A 2 x 2 PNG written by libpng and read back by it (screenshots are its only use).
std::vector<unsigned char> MakePng() {
    png_image image = {};
    // libpng's simplified calls refuse an image whose version isn't set; the rest of the struct
    // has to start as zeros.
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    const unsigned char pixels[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                      0,   0, 255, 255, 255, 255, 255, 255};
    png_alloc_size_t size = 0;
    // With no buffer libpng only works out the size needed; the second call below writes into a
    // vector of that size. The row stride of 0 means rows without padding, here 8 bytes each.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
    std::vector<unsigned char> png(size);
    if (size == 0 || !png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr)) {
        // An empty vector stands for failure, and ReadsBack turns it down.
        png.clear();
    }
    return png;
}

bool ReadsBack(const std::vector<unsigned char>& png) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return false;
    }
    bool ok = image.width == 2 && image.height == 2;
    // The read stops after the header, which already gives the size, so what libpng holds for it
    // has to be freed here.
    png_image_free(&image);
    return ok;
}

// SDL_image reads the game's art, SVG alone.
void CheckPngAndImage() {
    std::vector<unsigned char> png = MakePng();
    Report("libpng", ReadsBack(png), "version " + std::to_string(png_access_version_number()));

    const char svg[] =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='6'>"
        "<rect width='8' height='6' fill='#3a6'/></svg>";
    // The length leaves out the string's closing zero byte. The last argument has SDL_image close
    // the stream, whether or not the load succeeds.
    SDL_Surface* from_svg = IMG_Load_RW(SDL_RWFromConstMem(svg, sizeof svg - 1), 1);
    // Width and height differ, so swapped sides would show as well.
    bool svg_ok = from_svg != nullptr && from_svg->w == 8 && from_svg->h == 6;
    Report("SDL2_image", svg_ok, std::string("SVG ") + (svg_ok ? "read" : IMG_GetError()));
    SDL_FreeSurface(from_svg);
    IMG_Quit();
}

void CheckSdl() {
    // Timers and events need no window or display, which node doesn't have. SDL stays initialised
    // until main quits it after the last check.
    bool ok = SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    SDL_version v;
    // Gives the version of the linked library, not the one of the headers.
    SDL_GetVersion(&v);
    Report("SDL2", ok,
           std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) +
               (ok ? "" : std::string(" ") + SDL_GetError()));
}

// SDL_ttf with harfbuzz: an Arabic script setting is accepted only when it shapes with it.
void CheckTtf() {
    bool init = TTF_Init() == 0;
    TTF_Font* font = init ? TTF_OpenFont("/font.ttf", 20) : nullptr;
    bool shaped = font != nullptr && TTF_SetFontScriptName(font, "Latn") == 0;
    SDL_Surface* text =
        font ? TTF_RenderUTF8_Blended(font, "NumHop 3 x 3", SDL_Color{255, 255, 255, 255})
             : nullptr;
    // Twelve characters at size 20 come out far wider than 20 pixels, so a surface with next to
    // nothing on it fails too.
    bool ok = init && shaped && text != nullptr && text->w > 20;
    Report("SDL2_ttf", ok, ok ? "rendered with harfbuzz" : TTF_GetError());
    SDL_FreeSurface(text);
    // The font has to be closed before TTF_Quit shuts down the FreeType library it lives in.
    if (font) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

void CheckFreetypeAndHarfbuzz() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The library can be set even when the face fails to open, so the two are checked and released
    // separately at the end.
    bool ft_ok =
        FT_Init_FreeType(&library) == 0 && FT_New_Face(library, "/font.ttf", 0, &face) == 0;
    FT_Int major = 0, minor = 0, patch = 0;
    if (library) {
        FT_Library_Version(library, &major, &minor, &patch);
    }
    Report("freetype", ft_ok,
           std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch));

    unsigned glyphs = 0;
    if (ft_ok) {
        // Sizes are in 64ths of a point: 16 * 64 is 16 points, and at 72 dpi a point is a pixel.
        // The width of 0 means the same as the height.
        FT_Set_Char_Size(face, 0, 16 * 64, 72, 72);
        // Takes its own reference to the face, so destroying this font leaves `face` valid for
        // FT_Done_Face.
        hb_font_t* font = hb_ft_font_create_referenced(face);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, "fi 42", -1, 0, -1);
        // Shaping needs a direction and a script; this sets them from the text itself.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        // After shaping the buffer holds glyphs, not characters. A font with an "fi" ligature can
        // give 4 for these 5 characters, so the check only asks for more than none.
        glyphs = hb_buffer_get_length(buffer);
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }
    Report("harfbuzz", glyphs > 0,
           std::string(hb_version_string()) + ", " + std::to_string(glyphs) + " glyphs");
    if (face) {
        FT_Done_Face(face);
    }
    if (library) {
        FT_Done_FreeType(library);
    }
}

void CheckFribidi() {
    // Two characters of different types, so a function that gave one answer for everything would
    // fail.
    bool ok = fribidi_get_bidi_type(0x05D0) == FRIBIDI_TYPE_RTL &&
              fribidi_get_bidi_type('7') == FRIBIDI_TYPE_EN;
    Report("fribidi", ok, "Hebrew alef is right-to-left");
}

void CheckSqlite() {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(
            db, "CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER); INSERT INTO t VALUES('best', 42);",
            nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = 'best'", -1, &stmt, nullptr) ==
             SQLITE_OK &&
         sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 42;
    // Does nothing on a null statement, as left by a failed step above. It has to come before the
    // close, which SQLite refuses while a statement is open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    Report("sqlite3", ok, sqlite3_libversion());
}

// A sphere dropped on a static ground plane falls, then comes to rest on it.
void CheckBullet() {
    // The world keeps pointers to these four parts, so they are declared before it and destroyed
    // after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -10, 0));

    btStaticPlaneShape ground_shape(btVector3(0, 1, 0), 0);
    btDefaultMotionState ground_motion;
    // A mass of 0 makes the body static: gravity doesn't move it.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, &ground_motion, &ground_shape));
    world.addRigidBody(&ground);

    btSphereShape ball_shape(0.5f);
    btVector3 inertia;
    ball_shape.calculateLocalInertia(1, inertia);
    btDefaultMotionState ball_motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 3, 0)));
    btRigidBody ball(
        btRigidBody::btRigidBodyConstructionInfo(1, &ball_motion, &ball_shape, inertia));
    world.addRigidBody(&ball);

    // Four seconds in steps of 1/60. The drop from 3 to 0.5 takes about 0.7 seconds at gravity 10,
    // which leaves the rest for settling.
    for (int i = 0; i < 240; ++i) {
        world.stepSimulation(1.0f / 60.0f, 1);
    }
    float y = ball.getCenterOfMassPosition().y();
    // The bodies are declared after the world and so destroyed before it; taking them out first
    // keeps it from being left with pointers to them.
    world.removeRigidBody(&ball);
    world.removeRigidBody(&ground);
    // At rest the centre is one radius, 0.5, above the plane at 0; the solver gets 0.1 either way.
    Report("bullet", y > 0.4f && y < 0.6f, "ball rests at y " + std::to_string(y));
}

}  // namespace

int main() {
    CheckZlib();
    CheckPngAndImage();
    CheckSdl();
    CheckTtf();
    CheckFreetypeAndHarfbuzz();
    CheckFribidi();
    CheckSqlite();
    CheckBullet();
    SDL_Quit();
    std::printf("smoke: %s\n", failures == 0 ? "all libraries work" : "some libraries failed");
    return failures == 0 ? 0 : 1;
}
