#include "game/scenes/hud_layout.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fit_in_canvas.h"
#include "game/assets/colors.h"
#include "game/assets/game_art.h"
#include "game/board/player_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/scenes/about_panel.h"
#include "game/scenes/hud_keys.h"
#include "game/scenes/hud_sideways.h"
#include "game/scenes/privacy_panel.h"
#include "game/scenes/settings_view.h"
#include "game/scenes/ui_builder.h"
#include "game/services/lang.h"
#include "game/ui/button_click_sound.h"
#include "game/ui/hide_after_first_frame.h"
#include "game/ui/on_off_button_manager.h"
#include "game/ui/player_notice_panel.h"
#include "game/ui/shake.h"
#include "game/ui/ui_manager.h"
#include "platform/haptics.h"
#include "platform/statistics_panel.h"

namespace numhop {

namespace {

using places::BOTTOM;
using places::CENTRE;
using places::TOP;
using places::TOP_LEFT;
using places::TOP_RIGHT;

constexpr glm::vec4 WHITE = TEXT_COLOR;
constexpr glm::vec4 GOLD = GOLD_COLOR;
constexpr glm::vec4 GEM = GEM_COLOR;
constexpr glm::vec4 DIM{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 CARD = PANEL_COLOR;
constexpr glm::vec4 PRIMARY = PRIMARY_BUTTON_COLOR;
constexpr glm::vec4 QUIET = QUIET_BUTTON_COLOR;
constexpr glm::vec4 HAND{1.0f, 0.95f, 0.85f, 0.9f};
constexpr glm::vec4 BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float FADE_SECONDS = 0.4f;
/// From one row of the settings to the next (Sound, Vibration).
constexpr float SETTINGS_ROW = 160.0f;
// The HUD's small words: the names of its numbers.
constexpr float LABEL_FONT = 44.0f;
/// Reference pixels from a toggle's centre to its knob at either end.
constexpr float TOGGLE_KNOB_REACH = 60.0f;
/// Lines of a notice the panel can show; the longest the engine gives has five.
constexpr int NOTICE_LINES = 6;
constexpr float NOTICE_LINE_HEIGHT = 72.0f;
/// The win panel's icons stand in one column, left of its numbers' column: reference pixels
/// from the card's middle.
constexpr float WIN_ICON_COLUMN = -250.0f;
constexpr float WIN_NUMBER_COLUMN = 50.0f;

/// Binds a click to a handler of the HUD, as long as the HUD lives.
std::function<void()> Call(UIManager* ui, void (UIManager::*handler)()) {
    engine::Ref<UIManager> hud(ui);
    return [hud, handler] {
        if (hud.IsValid()) (hud.Get()->*handler)();
    };
}

engine::AnimationClipRef MakeFadeOutClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "FadeOut";
    clip->length = FADE_SECONDS;
    clip->tracks.push_back({"",
                            engine::AnimationProperty::GroupAlpha,
                            {{0.0f, glm::vec4(1.0f)}, {FADE_SECONDS, glm::vec4(0.0f)}}});
    return clip;
}

// The hand taps, easing out into the press and in and out of the release, then rests before
// the next tap: a hint that reads as "tap here", and between taps the screen stands still
// and costs no drawing.
engine::AnimationClipRef MakeHandClip() {
    constexpr float PRESSED = 0.8f;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "TutorialHandTap";
    clip->length = 1.2f;
    clip->loop = true;
    clip->tracks.push_back({"",
                            engine::AnimationProperty::LocalScale,
                            {{0.0f, glm::vec4(1.0f)},
                             {0.12f, glm::vec4(0.84f)},
                             {0.18f, glm::vec4(PRESSED)},
                             {0.26f, glm::vec4(PRESSED)},
                             {0.31f, glm::vec4(0.82f)},
                             {0.41f, glm::vec4(0.98f)},
                             {0.46f, glm::vec4(1.0f)},
                             {1.2f, glm::vec4(1.0f)}}});
    return clip;
}

// Built after the win panel, so that it lies over the panel's dimming: the total the level
// has just raised stays as bright as the "+income" that raised it.
void BuildCoinTotal(engine::SceneObject* canvas, UIManager* ui) {
    engine::SceneObject* golds = ui::Panel(canvas, "PanelGolds", {TOP_LEFT, {40, 50}, {300, 100}});
    ui::AddArt(ui::Panel(golds, "Coin", {{0.0f, 0.5f}, {0, 0}, {80, 80}}), COIN_ART, GOLD);
    ui->panelGolds = golds;
    ui->textGolds =
        ui::Label(golds, "TextGolds", "0", 64, {{1.0f, 0.5f}, {0, 0}, {200, 100}}, GOLD);
}

void BuildTopBar(engine::SceneObject* canvas, UIManager* ui) {
    engine::SceneObject* gems = ui::Panel(canvas, "PanelGems", {TOP_LEFT, {40, 170}, {300, 100}});
    ui::AddArt(ui::Panel(gems, "Gem", {{0.0f, 0.5f}, {0, 0}, {80, 80}}), GEM_ART, GEM);
    ui->panelGems = gems;
    ui->textGems = ui::Label(gems, "TextGems", "0", 64, {{1.0f, 0.5f}, {0, 0}, {200, 100}}, GEM);

    // Three bars: the settings button needs no font to read.
    engine::Button* settings =
        ui::MakeButton(canvas, "ButtonSetting", {TOP_RIGHT, {-40, 50}, {130, 130}}, QUIET,
                       Call(ui, &UIManager::OnButtonSettingsClick));
    ui::AddArt(ui::Panel(settings->Owner(), "Menu", {CENTRE, {0, 0}, {110, 110}}), MENU_ART, WHITE);
    ui::Raise(settings->Owner(), BUTTON_RADIUS);
    ui->buttonSetting = settings->Owner();

    // A cup over the best score, as on the win panel, and the word beside it; the big number
    // is the level's score, named under it. Both words hide with what they name.
    engine::SceneObject* bestTitle = ui::Panel(canvas, "HighScoreTitle", {TOP, {0, 60}, {400, 60}});
    ui::AddIcon(ui::Panel(bestTitle, "BestIcon", {CENTRE, {0, 0}, {60, 60}}), TROPHY_ART, GOLD);
    ui::Label(bestTitle, TEXT_BEST, "Best", LABEL_FONT, {CENTRE, {130, 0}, {180, 60}},
              TEXT_SECONDARY_COLOR);
    ui->HighScoreTitle = bestTitle;
    engine::SceneObject* best = ui::Panel(canvas, "BestScore", {TOP, {0, 120}, {400, 80}});
    ui->TextBestScore =
        ui::Label(best, "TextBestScore", "10", 60, {CENTRE, {0, 0}, {400, 80}}, GOLD);
    ui->TextCurrentScore =
        ui::Label(canvas, "TextCurrentScore", "10", 150, {TOP, {0, 210}, {700, 180}});
    ui::Label(ui->TextCurrentScore->Owner(), TEXT_SCORE, "Score", LABEL_FONT,
              {BOTTOM, {0, 25}, {400, 50}}, TEXT_SECONDARY_COLOR);

    // The game's level, under the currencies: the upgrades' own levels are another thing.
    engine::SceneObject* level = ui::Panel(canvas, "LevelTitle", {TOP_LEFT, {40, 290}, {240, 60}});
    ui::Label(level, TEXT_LEVEL, "Level", LABEL_FONT, {{0.0f, 0.5f}, {0, 0}, {150, 60}},
              TEXT_SECONDARY_COLOR);
    ui->TextLevel =
        ui::Label(level, "LevelNumber", "1", LABEL_FONT, {{0.0f, 0.5f}, {150, 0}, {80, 60}});

    ui->textMessage = ui::Label(canvas, "TextMessage", "", 56, {TOP, {0, 420}, {1000, 90}});
    ui->textMessage->Owner()->SetActive(false);

    // Between the scores and the board, where the eye goes before the first move.
    auto* coach = canvas->AddComponent<Coach>();
    coach->line = ui::Label(canvas, "Coach", "", 52, {TOP, {0, 440}, {1000, 80}}, GOLD);
    coach->line->Owner()->SetActive(false);
    ui->coach = coach;
}

void BuildWinPanel(engine::SceneObject* canvas, UIManager* ui) {
    engine::SceneObject* panel = ui::FullScreen(canvas, "PanelWinLevel");
    ui::AddImage(panel, DIM);
    engine::SceneObject* card = ui::Panel(panel, "Card", {CENTRE, {0, 0}, {860, 980}});
    card->AddComponent<engine::FitInCanvas>();
    ui::AddImage(card, CARD);
    ui::Raise(card, PANEL_RADIUS);
    ui::Label(card, "TextWin", "GREAT!", 110, {TOP, {0, 70}, {800, 140}}, GOLD);
    // Each number is labelled by its icon, which reads the same in every language: bars
    // that climb for the level's score, a cup for the best, a coin for the income. The icons
    // stand in one column, each at the height of its number.
    ui::AddIcon(ui::Panel(card, "ScoreIcon", {TOP, {WIN_ICON_COLUMN, 290}, {100, 100}}), SCORE_ART,
                WHITE);
    ui->EndLevelTextCurrentScore = ui::Label(card, "EndLevelTextCurrentScore", "0", 170,
                                             {TOP, {WIN_NUMBER_COLUMN, 240}, {680, 200}});
    ui::AddIcon(ui::Panel(card, "BestIcon", {TOP, {WIN_ICON_COLUMN, 459}, {72, 72}}), TROPHY_ART,
                GOLD);
    ui->EndLevelBestScoreText = ui::Label(card, "EndLevelBestScoreText", "0", 70,
                                          {TOP, {WIN_NUMBER_COLUMN, 450}, {680, 90}}, GOLD);
    ui::AddArt(ui::Panel(card, "Coin", {TOP, {WIN_ICON_COLUMN, 580}, {80, 80}}), COIN_ART, GOLD);
    ui->IncomeText =
        ui::Label(card, "IncomeText", "+0", 80, {TOP, {WIN_NUMBER_COLUMN, 570}, {400, 100}}, GOLD);
    // The coach's line, under the coins the level paid (see BuildTopBar).
    engine::Text* coachLine = ui::Label(card, "CoachWin", "", 44, {TOP, {0, 680}, {800, 60}}, GOLD);
    coachLine->Owner()->SetActive(false);
    if (ui->coach.IsValid()) ui->coach->winLine = coachLine;
    engine::Button* next = ui::MakeButton(card, "ButtonNextLevel", {BOTTOM, {0, -70}, {560, 160}},
                                          PRIMARY, Call(ui, &UIManager::OnButtonNextLevelClick));
    ui::Raise(next->Owner(), BUTTON_RADIUS);
    ui::Label(next->Owner(), "TextNext", "Next", 80, {CENTRE, {0, 0}, {540, 150}});
    ui->buttonNextLevel = next->Owner();
    ui->panelWinLevel = panel;
    panel->SetActive(false);
}

/// A switch beside its label: knob, then the on and off marks, which read the same in
/// every language. Its stored state is applied, and its event raised, at start.
engine::SceneObject* BuildToggle(engine::SceneObject* card, const std::string& name,
                                 const std::string& key, float y, UIManager* ui,
                                 void (UIManager::*on)(), void (UIManager::*off)()) {
    engine::SceneObject* object = ui::Panel(card, name, {TOP, {200, y}, {240, 110}});
    // The track takes the toggle's on and off colours.
    ui::AddImage(object, QUIET)->art = TOGGLE_TRACK_ART;
    object->GetComponent<engine::Image>()->tintArt = true;
    auto* toggle = object->AddComponent<OnOffButtonManager>();
    toggle->playerPrefKey = key;
    toggle->defaultValue = 1;
    toggle->greenColor = TOGGLE_ON_COLOR;
    toggle->redColor = TOGGLE_OFF_COLOR;
    toggle->eventActionOn.AddListener(Call(ui, on));
    toggle->eventActionOff.AddListener(Call(ui, off));
    engine::Ref<OnOffButtonManager> bound(toggle);
    object->AddComponent<engine::Button>()->onClick.AddListener([bound] {
        if (bound.IsValid()) bound->OnButtonClick();
    });
    engine::SceneObject* knob = ui::Panel(object, "Knob", {CENTRE, {0, 0}, {90, 90}});
    knob->transform.localPosition.x = -TOGGLE_KNOB_REACH;  // a whole number: see OnButtonClick
    ui::AddArt(knob, TOGGLE_KNOB_ART, WHITE);
    ui::Label(object, "On", "I", 60, {CENTRE, {-TOGGLE_KNOB_REACH, 0}, {90, 90}});
    ui::Label(object, "Off", "O", 60, {CENTRE, {TOGGLE_KNOB_REACH, 0}, {90, 90}});
    return object;
}

/// A button across the settings card, named by its label, that opens a page over them.
void BuildPageButton(engine::SceneObject* card, const char* name, const char* key,
                     const char* label, float y, std::function<void()> open) {
    engine::Button* button =
        ui::MakeButton(card, name, {TOP, {0, y}, {760, 110}}, QUIET, std::move(open));
    ui::Raise(button->Owner(), BUTTON_RADIUS);
    ui::Label(button->Owner(), key, label, 50, {CENTRE, {0, 0}, {700, 100}});
}

void BuildSettingsPanel(engine::SceneObject* canvas, UIManager* ui) {
    engine::SceneObject* panel = ui::FullScreen(canvas, "PanelSettings");
    ui::AddImage(panel, DIM);
    // Where nothing can vibrate (most desktop browsers, iOS) the Vibration row is left out:
    // the buttons below move up into its place and the card is a row shorter.
    const bool vibrates = platform::Haptics::IsAvailable();
    const float pagesUp = vibrates ? 0.0f : SETTINGS_ROW;
    const glm::vec2 cardSize = SETTINGS_CARD_SIZE - glm::vec2(0.0f, pagesUp);
    engine::SceneObject* card = ui::Panel(panel, "Card", {CENTRE, {0, 0}, cardSize});
    card->AddComponent<engine::FitInCanvas>();
    ui::AddImage(card, CARD);
    ui::Raise(card, PANEL_RADIUS);
    ui::Label(card, "TextSettings", "Settings", 90, {TOP, {0, 60}, {800, 120}});
    ui::Label(card, "TextSound", "Sound", 64, {TOP, {-150, 260}, {440, 100}});
    BuildToggle(card, "ToggleSound", "SETTING_SOUND", 255, ui, &UIManager::SetSoundOn,
                &UIManager::SetSoundOff);
    engine::Text* vibration =
        ui::Label(card, "TextVibration", "Vibration", 64, {TOP, {-150, 420}, {440, 100}});
    engine::SceneObject* vibrationToggle =
        BuildToggle(card, "ToggleVibration", "SETTING_VIBRATION", 415, ui, &UIManager::SetHapticOn,
                    &UIManager::SetHapticOff);
    if (!vibrates) {
        vibration->Owner()->SetActive(false);
        vibrationToggle->SetActive(false);
    }
    // The privacy page and the about view open over the settings, built after them.
    BuildPageButton(card, "ButtonPrivacy", TEXT_PRIVACY, "Privacy Policy", 590 - pagesUp,
                    BuildPrivacyPanel(canvas));
    BuildPageButton(card, "ButtonAbout", TEXT_ABOUT, "About", 730 - pagesUp,
                    BuildAboutPanel(canvas));
    engine::Button* close =
        ui::MakeButton(card, "ButtonCloseSettings", {BOTTOM, {0, -60}, {400, 130}}, QUIET,
                       Call(ui, &UIManager::OnButtonCloseSettings));
    ui::Raise(close->Owner(), BUTTON_RADIUS);
    ui::AddArt(ui::Panel(close->Owner(), "Close", {CENTRE, {0, 0}, {110, 110}}), CLOSE_ART, WHITE);
    // The player's statistics, by the leaderboard's list icon, open over the settings.
    engine::Button* statistics =
        ui::MakeButton(card, "ButtonStatistics", {BOTTOM, {310, -60}, {130, 130}}, QUIET,
                       [] { platform::StatisticsPanel::Get().ShowPanel(); });
    ui::Raise(statistics->Owner(), BUTTON_RADIUS);
    ui::AddIcon(ui::Panel(statistics->Owner(), "StatisticsIcon", {CENTRE, {0, 0}, {110, 110}}),
                LIST_ART, WHITE);
    ui->panelSettings = panel;
    // Shown for the first frame only, so the toggles apply what the store holds.
    panel->AddComponent<HideAfterFirstFrame>();
}

/// The notice of the save: one tap anywhere on the screen closes it. Over the other panels,
/// under the black cover of the scene changes.
void BuildNoticePanel(engine::SceneObject* canvas) {
    engine::SceneObject* panel = ui::FullScreen(canvas, "PanelNotice");
    ui::AddImage(panel, DIM);
    auto* notice = panel->AddComponent<PlayerNoticePanel>();
    engine::Ref<PlayerNoticePanel> bound(notice);
    panel->AddComponent<engine::Button>()->onClick.AddListener([bound] {
        if (bound.IsValid()) bound->OnButtonCloseClick();
    });
    const float cardHeight = NOTICE_LINE_HEIGHT * NOTICE_LINES + 220.0f;
    engine::SceneObject* card = ui::Panel(panel, "Card", {CENTRE, {0, 0}, {980, cardHeight}});
    card->AddComponent<engine::FitInCanvas>();
    ui::AddImage(card, CARD)->raycastTarget = false;
    ui::Raise(card, PANEL_RADIUS);
    for (int i = 0; i < NOTICE_LINES; ++i) {
        notice->lines.emplace_back(ui::Label(card, "NoticeLine" + std::to_string(i), "", 48,
                                             {TOP, {0, 60 + NOTICE_LINE_HEIGHT * i}, {920, 70}}));
    }
    ui::Label(card, "TextTapToClose", "OK", 64, {BOTTOM, {0, -50}, {400, 90}}, GOLD);
}

std::string GainLabel(int gain) { return "+" + std::to_string(gain); }

/// One purchase: what it buys on top, then its level, then its price beside a coin. The
/// button turns slate while the coins do not cover the price; it shakes at a click then.
engine::Button* BuildUpgradeButton(engine::SceneObject* panel, const std::string& name, float x,
                                   engine::Ref<engine::Text>& levelText,
                                   engine::Ref<engine::Text>& costText) {
    engine::Button* button = ui::MakeButton(panel, name, {CENTRE, {x, 0}, {440, 300}}, PRIMARY);
    engine::SceneObject* object = button->Owner();
    object->AddComponent<engine::CanvasGroup>();
    object->AddComponent<Shake>();
    ui::Raise(object, BUTTON_RADIUS);
    levelText = ui::Label(object, name + "LevelText", "Level 1", 44, {TOP, {0, 135}, {420, 60}});
    ui::AddArt(ui::Panel(object, "Coin", {TOP, {-80, 210}, {60, 60}}), COIN_ART, GOLD);
    // White beside the gold coin: the gold falls to 3.7:1 on the primary blue.
    costText = ui::Label(object, name + "CostText", "50", 56, {TOP, {40, 205}, {240, 70}}, WHITE);
    return button;
}

/// The start number now, an arrow, and the start number the purchase gives: "10 → 15".
void BuildStartNumberGain(engine::SceneObject* button, UIUpgradeManager* upgrades) {
    upgrades->StartNumberNowText =
        ui::Label(button, "GainNow", "10", 84, {TOP, {-130, 20}, {170, 110}});
    // An arrow pointing right: "becomes".
    ui::AddIcon(ui::Panel(button, "Arrow", {TOP, {0, 35}, {80, 80}}), ARROW_RIGHT_ART, WHITE);
    upgrades->StartNumberNextText =
        ui::Label(button, "Gain", "15", 84, {TOP, {130, 20}, {170, 110}});
}

/// What one income purchase adds, beside a coin, and that it comes every level:
/// "+25 (coin)", "each level".
void BuildIncomeGain(engine::SceneObject* button) {
    ui::Label(button, "Gain", GainLabel(GameManager::INCOME_UPGRADE), 72,
              {TOP, {-40, 10}, {260, 90}});
    ui::AddArt(ui::Panel(button, "Coin", {TOP, {110, 24}, {62, 62}}), COIN_ART, GOLD);
    // White, as the button's other texts: the secondary grey falls to 3:1 on the blue.
    ui::Label(button, TEXT_PER_LEVEL, "each level", 36, {TOP, {0, 92}, {420, 44}}, WHITE);
}

UIUpgradeManager* BuildUpgradePanel(engine::SceneObject* canvas) {
    engine::SceneObject* panel = ui::Panel(canvas, "UpgradePanel", {BOTTOM, {0, -80}, {1000, 320}});
    auto* upgrades = panel->AddComponent<UIUpgradeManager>();
    upgrades->affordableColor = PRIMARY;
    upgrades->unaffordableColor = LOCKED_BUTTON_COLOR;
    // What each purchase buys reads the same in every language: numbers, an arrow, a coin.
    upgrades->StartNumberUpgradeButton = BuildUpgradeButton(
        panel, "StartNumber", -250, upgrades->StartNumberLevelText, upgrades->StartNumberCostText);
    BuildStartNumberGain(upgrades->StartNumberUpgradeButton->Owner(), upgrades);
    upgrades->IncomeUpgradeButton = BuildUpgradeButton(
        panel, "Income", 250, upgrades->IncomeLevelText, upgrades->IncomeCostText);
    BuildIncomeGain(upgrades->IncomeUpgradeButton->Owner());
    return upgrades;
}

void BuildTutorialHand(engine::SceneObject* canvas, UIManager* ui) {
    // The rect hangs from the card's centre; the drawing's fingertip lies below and right of
    // it, under the card's number, and the tap's squeeze pulls the hand towards the number.
    engine::SceneObject* hand = ui::Panel(canvas, "TutorialHand", {TOP_LEFT, {0, 0}, {150, 150}});
    ui::AddArt(hand, HAND_ART, HAND);
    auto* tap = hand->AddComponent<engine::Animation>();
    tap->clip = MakeHandClip();
    ui->TutorialHand = hand->GetComponent<engine::RectTransform>();
    hand->SetActive(false);
}

void BuildBlackScreen(engine::SceneObject* canvas, UIManager* ui) {
    engine::SceneObject* cover = ui::FullScreen(canvas, "BlackScreenFading");
    // It stops taps while opaque; the HUD lets them through once it starts to fade.
    ui::AddImage(cover, BLACK);
    cover->AddComponent<engine::CanvasGroup>();
    auto* fade = cover->AddComponent<engine::Animation>();
    fade->clip = MakeFadeOutClip();
    fade->playAutomatically = false;
    ui->blackScreenFading = cover;
}

}  // namespace

UIManager* BuildHud(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.CreateObject("UIManager");
    canvas->AddComponent<engine::Canvas>();
    auto* ui = canvas->AddComponent<UIManager>();
    BuildTopBar(canvas, ui);
    ui->uiUpgradeManager = BuildUpgradePanel(canvas);
    BuildTutorialHand(canvas, ui);
    BuildWinPanel(canvas, ui);
    BuildCoinTotal(canvas, ui);
    BuildSettingsPanel(canvas, ui);
    BuildNoticePanel(canvas);
    BuildBlackScreen(canvas, ui);  // last: it covers everything
    AddHudSideways(canvas);
    AddHudKeys(canvas);
    AddFocusRing(canvas);
    canvas->AddComponent<ButtonClickSound>();
    return ui;
}

}  // namespace numhop
