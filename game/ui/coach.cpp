/*
 * Steps through numbered beats and writes the current one's text on the board's line or the win
 * panel's. Begin marks the level as coached, LevelEnded passes that mark on, and NextBoard uses it
 * up.
 */
#include "game/ui/coach.h"

#include "engine/scene_object.h"
#include "game/services/i18n.h"
#include "game/services/lang.h"

namespace numhop {

namespace {
constexpr const char* BEAT_TEXTS[] = {TEXT_COACH1, TEXT_COACH2, TEXT_COACH3, TEXT_COACH4,
                                      TEXT_COACH5};
constexpr int WIN_BEAT = 4;

// Beats count from 1, so beat 4 reads BEAT_TEXTS[3]; beat 0 hides the field and leaves its text as
// it was.
void Say(const engine::Ref<engine::Text>& field, int beat) {
    if (!field.IsValid()) return;
    if (beat > 0) field->text = I18N::Get(BEAT_TEXTS[beat - 1]);
    field->Owner()->SetActive(beat > 0);
}
}  // namespace

void Coach::Begin() {
    beat = 1;
    coachedThisLevel = true;
    Show();
}

void Coach::Advance() {
    if (beat == 0) return;
    // From 1 the beats run 2, 3, then 0; UPGRADES_BEAT, 5, is past BOARD_BEATS and so goes
    // straight to 0.
    beat = beat < BOARD_BEATS ? beat + 1 : 0;
    Show();
}

void Coach::LevelEnded() {
    beat = 0;
    Show();
    Say(winLine, coachedThisLevel ? WIN_BEAT : 0);
    upgradesNext = coachedThisLevel;
    coachedThisLevel = false;
}

void Coach::NextBoard() {
    Say(winLine, 0);
    if (!upgradesNext) return;
    upgradesNext = false;
    beat = UPGRADES_BEAT;
    Show();
}

void Coach::Show() { Say(line, beat); }

}  // namespace numhop
