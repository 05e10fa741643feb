// The tile under a card takes a tint of the card's kind: teal under plus and times, rust
// under minus and divide, its plain colour under none, so that good and bad cards differ in
// their tile too. The tint follows what the cell shows, not its values: a card that slides
// in brings its tint as its display is handed over.
#pragma once

#include "engine/behaviour.h"
#include "engine/mesh_renderer.h"

namespace numhop {

class TileTint : public engine::Cloneable<TileTint, engine::Behaviour> {
public:
    engine::MaterialRef plain;
    engine::MaterialRef good;
    engine::MaterialRef bad;

    void Update() override;
    /// Still while the tile shows its card's tint; a card just drawn or gone shows the
    /// next frame.
    float SecondsStill() const override;

private:
    const engine::MaterialRef& Wanted() const;
    engine::MeshRenderer* Tile() const;
    bool ShowsItsCard() const;
};

}  // namespace numhop
