#include "game/scenes/main_scene.h"

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/assets/colors.h"
#include "game/assets/game_art.h"
#include "game/assets/sound_clips.h"
#include "game/board/waypoint.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/loading_screen_manager.h"
#include "game/flow/main_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/scenes/board_camera.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/startup_objects.h"
#include "game/scenes/ui_builder.h"
#include "game/services/audio_manager.h"
#include "game/ui/button_click_sound.h"
#include "game/ui/mouse_cursor_custom.h"
#include "game/ui/rotate.h"

namespace numhop {

namespace {
// Looks down on the board at an angle, from in front of it; BoardCamera places it so that
// the whole board fits the screen between the HUD's bands.
constexpr glm::vec3 CAMERA_ANGLES{-60.0f, 0.0f, 0.0f};
/// Over the HUD, under the leaderboard.
constexpr int LOADING_SORT_ORDER = 50;
constexpr glm::vec4 BAR_BACKGROUND{0.2f, 0.23f, 0.33f, 1.0f};
constexpr glm::vec4 BAR_FILL = GOLD_COLOR;
constexpr float BAR_RADIUS = 30.0f;
/// The loading spinner turns once a second, clockwise.
constexpr glm::vec3 SPINNER_TURN{0.0f, 0.0f, 360.0f};

/// Above everything, even the leaderboard.
constexpr int CURSOR_SORT_ORDER = 200;
constexpr glm::vec4 CURSOR_COLOR{1.0f, 1.0f, 1.0f, 0.85f};

engine::AnimationClipRef MakeCursorPressClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "CursorPress";
    clip->length = 0.2f;
    clip->tracks.push_back(
        {"",
         engine::AnimationProperty::LocalScale,
         {{0.0f, glm::vec4(1.0f)}, {0.08f, glm::vec4(0.7f)}, {0.2f, glm::vec4(1.0f)}}});
    return clip;
}

// The drawn pointer: a ring round its hot spot that follows the mouse and gives a squeeze
// on each press.
void BuildCursor(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.CreateObject("CursorCanvas");
    canvas->AddComponent<engine::Canvas>()->sortOrder = CURSOR_SORT_ORDER;
    engine::SceneObject* cursor =
        ui::Panel(canvas, "Cursor", {places::TOP_LEFT, {-22, -22}, {44, 44}});
    ui::AddArt(cursor, POINTER_ART, CURSOR_COLOR);
    cursor->AddComponent<engine::CanvasGroup>();
    auto* press = cursor->AddComponent<engine::Animation>();
    press->clip = MakeCursorPressClip();
    press->playAutomatically = false;
    cursor->AddComponent<MouseCursorCustom>();
}

void BuildLoadingScreen(engine::Scene& scene) {
    engine::SceneObject* screen = scene.CreateObject("LoadingScreen");
    screen->AddComponent<engine::Canvas>()->sortOrder = LOADING_SORT_ORDER;
    auto* loading = screen->AddComponent<LoadingScreenManager>();
    ui::AddImage(ui::FullScreen(screen, "Background"), BACKGROUND_COLOR);
    ui::Label(screen, "Title", "NumHop", 150, {places::CENTRE, {0, -300}, {1000, 200}}, BAR_FILL);

    engine::SceneObject* bar = ui::Panel(screen, "Slider", {places::CENTRE, {0, 100}, {800, 60}});
    // A pill: its ends are half circles.
    ui::AddImage(bar, BAR_BACKGROUND)->cornerRadius = BAR_RADIUS;
    engine::SceneObject* fill = bar->CreateChild("Fill");
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    ui::AddImage(fill, BAR_FILL)->cornerRadius = BAR_RADIUS;
    loading->slider = bar->AddComponent<engine::Slider>();
    loading->percentageText =
        ui::Label(screen, "PercentageText", "0 %", 64, {places::CENTRE, {0, 200}, {400, 90}});
    engine::SceneObject* spinner =
        ui::Panel(screen, "Spinner", {places::CENTRE, {0, 360}, {120, 120}});
    ui::AddArt(spinner, SPINNER_ART, BAR_FILL);
    auto* turn = spinner->AddComponent<Rotate>();
    turn->speed = 1.0f;
    turn->eulerAngles = SPINNER_TURN;
}
}  // namespace

void BuildMainScene(engine::Scene& scene) {
    engine::SceneObject* camera = scene.CreateObject("Main Camera");
    camera->transform.SetLocalEulerAngles(CAMERA_ANGLES);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<BoardCamera>();

    scene.CreateObject("MainManager")->AddComponent<MainManager>();
    auto* audio = scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    // The clips are synthesized at start-up: no sound files are needed.
    audio->sounds = {
        {.name = "Positive", .clip = POSITIVE_CLIP},
        {.name = "Negative", .clip = NEGATIVE_CLIP},
        {.name = "LevelEnd", .clip = LEVEL_END_CLIP},
        // Quieter than a hop's, and always alike: they answer the interface, not the play.
        {.name = ButtonClickSound::CLICK_SOUND,
         .clip = CLICK_CLIP,
         .volume = 0.35f,
         .volumeVariance = 0.0f,
         .pitchVariance = 0.0f},
        {.name = UIUpgradeManager::PURCHASE_SOUND,
         .clip = PURCHASE_CLIP,
         .volume = 0.6f,
         .volumeVariance = 0.0f,
         .pitchVariance = 0.0f},
        {.name = Waypoint::OUT_OF_REACH_SOUND,
         .clip = NUDGE_CLIP,
         .volume = 0.4f,
         .volumeVariance = 0.0f,
         .pitchVariance = 0.0f}};
    scene.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    BuildHud(scene);
    BuildLoadingScreen(scene);
    AddStartUpObjects(scene);
    BuildCursor(scene);
}

}  // namespace numhop
