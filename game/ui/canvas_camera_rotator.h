// Tilts the interface canvas that carries it to the main camera's pitch, every frame.
#pragma once

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace numhop {

class CanvasCameraRotator : public engine::Cloneable<CanvasCameraRotator, engine::Behaviour> {
public:
    /// The canvas on this object; taken at start.
    engine::Ref<engine::Canvas> canvas;
    /// The main camera, copied here once at start for a canvas drawn through a camera. No
    /// scene of the game uses it, and the renderer and the taps ignore it.
    engine::Ref<engine::Camera> canvasCamera;
    /// This object's interface transform; taken at start. The rotation itself is written to
    /// the object's transform.
    engine::Ref<engine::RectTransform> rectTransform;
    /// Taken at start, and again in the first frame it is found missing.
    engine::Ref<engine::Camera> mainCamera;
    bool initialized = false;

    void Start() override;
    void Update() override;

private:
    void LookAtScreen();
};

}  // namespace numhop
