/*
 * Checks each target before writing to it. The reference form of SetShown unwraps to a pointer, so
 * both forms share one null test.
 */
#include "game/ui/ui_fields.h"

namespace numhop {

void SetText(const engine::Ref<engine::Text>& field, const std::string& text) {
    if (field.IsValid()) field->text = text;
}

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool show) {
    SetShown(object.TryGet(), show);
}

}  // namespace numhop
