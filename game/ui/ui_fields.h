// Setting the texts and the showing of interface objects that the scene binds by reference:
// a reference the scene left unset, or whose object is gone, is passed by.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"

namespace numhop {

void SetText(const engine::Ref<engine::Text>& field, const std::string& text);
/// Null is passed by.
void SetShown(engine::SceneObject* object, bool show);
void SetShown(const engine::Ref<engine::SceneObject>& object, bool show);

}  // namespace numhop
