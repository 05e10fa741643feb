// The HUD of a touch screen on its side: the scores stand left of the board and the
// upgrades right of it, so that the board keeps the screen's whole height (HudStandsBeside).
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ui_builder.h"

namespace numhop {

/// On the HUD's canvas: moves each element it holds to its place beside the board while
/// HudStandsBeside, and back to the place it was built at when not, following each change
/// of the screen and of the interface's scale.
class HudSideways : public engine::Cloneable<HudSideways, engine::Behaviour> {
public:
    /// `object`, placed as the HUD built it, goes to `beside` when the HUD stands beside
    /// the board.
    void Add(engine::SceneObject* object, Place beside);

    void Update() override;

private:
    struct Element {
        engine::Ref<engine::RectTransform> rect;
        Place upright;
        Place beside;
    };
    std::vector<Element> elements;
    bool standsBeside = false;
};

/// Adds HudSideways to the HUD's `canvas`, holding the scores, the messages under them, the
/// upgrade panel, whose buttons stand one above the other beside the board, and the
/// settings, laid out wide so that they fit the short screen with buttons a finger hits.
void AddHudSideways(engine::SceneObject* canvas);

}  // namespace numhop
