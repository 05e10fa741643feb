#include "game/ui/button_click_sound.h"

#include "engine/engine.h"
#include "game/services/audio_manager.h"

namespace numhop {

// Its variation is drawn from the effects' generator, so a click never changes the cards a
// seed deals.
void ButtonClickSound::OnEnable() {
    listening = engine::Engine::Current().buttonClicked.AddListener([] {
        if (AudioManager* audio = AudioManager::LiveInstance()) audio->PlayEffect(CLICK_SOUND);
    });
}

void ButtonClickSound::OnDisable() {
    engine::Engine::Current().buttonClicked.RemoveListener(listening);
    listening = 0;
}

}  // namespace numhop
