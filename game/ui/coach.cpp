#include "game/ui/coach.h"

#include "engine/scene_object.h"
#include "game/services/i18n.h"
#include "game/services/lang.h"

namespace numhop {

namespace {
constexpr const char* BEAT_TEXTS[Coach::BEATS] = {TEXT_COACH1, TEXT_COACH2, TEXT_COACH3};
}  // namespace

void Coach::Begin() {
    beat = 1;
    Show();
}

void Coach::Advance() {
    if (beat == 0) return;
    beat = beat < BEATS ? beat + 1 : 0;
    Show();
}

void Coach::Stop() {
    beat = 0;
    Show();
}

void Coach::Show() {
    if (!line.IsValid()) return;
    if (beat > 0) line->text = I18N::Get(BEAT_TEXTS[beat - 1]);
    line->Owner()->SetActive(beat > 0);
}

}  // namespace numhop
