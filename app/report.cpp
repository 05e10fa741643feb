#include "app/report.h"

#include <fstream>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/board/level_manager.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"

namespace app {

namespace {

using nlohmann::json;

json ToJson(const engine::RecordedValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

json EventsJson(const engine::EventRecord& record) {
    json events = json::array();
    for (const engine::RecordedEvent& e : record.Events()) {
        json item = {{"frame", e.frame}, {"kind", e.kind}, {"name", e.name}};
        for (const engine::RecordedField& field : e.fields) item[field.key] = ToJson(field.value);
        events.push_back(std::move(item));
    }
    return events;
}

void AddObjects(const engine::SceneObject& object, const std::string& parentPath, json& out) {
    std::string path = parentPath + "/" + object.name;
    json entry = {{"path", path}, {"name", object.name}, {"shown", object.IsActiveInHierarchy()}};
    if (const auto* text = object.GetComponent<engine::Text>()) entry["text"] = text->text;
    out.push_back(std::move(entry));
    for (const auto& child : object.Children()) AddObjects(*child, path, out);
}

json ObjectsJson(const engine::SceneManager& scenes) {
    json objects = json::array();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene* scene = scenes.GetSceneAt(i);
        for (const auto& root : scene->RootObjects()) AddObjects(*root, scene->Name(), objects);
    }
    return objects;
}

const char* SignName(numhop::SIGN sign) {
    switch (sign) {
        case numhop::SIGN::PLUS:
            return "PLUS";
        case numhop::SIGN::MINUS:
            return "MINUS";
        case numhop::SIGN::MULTIPLY:
            return "MULTIPLY";
        case numhop::SIGN::DIVIDE:
            return "DIVIDE";
        case numhop::SIGN::NONE:
            return "NONE";
    }
    return "NONE";
}

json Vec3Json(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

json PlayerJson() {
    const numhop::PlayerManager* p = numhop::PlayerManager::instance.TryGet();
    if (!p) return nullptr;
    return {{"X", p->X},
            {"Y", p->Y},
            {"CurrentScore", p->CurrentScore},
            {"MaxScore", p->MaxScore},
            {"BestScore", p->BestScore},
            {"BaseStartNumber", p->BaseStartNumber},
            {"NumberOfMoves", p->NumberOfMoves},
            {"NumberOfNegativeCardsTaken", p->NumberOfNegativeCardsTaken},
            {"isMoving", p->isMoving},
            {"isLocked", p->isLocked},
            {"position", Vec3Json(p->Owner()->transform.GetPosition())}};
}

// What a cell's display reads: its first holder that is not on its way out, its sign and
// digit objects being named after the characters they show.
std::string ShownText(const engine::SceneObject& cell) {
    for (const auto& holder : cell.Children()) {
        if (holder->IsPendingDestroy()) continue;
        std::string text;
        for (const auto& part : holder->Children()) text += part->name;
        return text;
    }
    return "";
}

json BoardJson() {
    const numhop::LevelManager* level = numhop::LevelManager::instance.TryGet();
    json board = json::array();
    if (!level) return board;
    for (const auto& cell : level->waypoints) {
        if (!cell.IsValid()) continue;
        const engine::SceneObject& object = *cell->Owner();
        board.push_back({{"X", cell->X},
                         {"Y", cell->Y},
                         {"sign", SignName(cell->CurrentSign)},
                         {"number", cell->CurrentNumber},
                         {"shown", ShownText(object)},
                         {"displays", object.ChildCount()}});
    }
    return board;
}

}  // namespace

json BuildReport(engine::Engine& engine) {
    json prefs = json::object();
    for (const auto& [key, value] : engine.GetStore().Values()) prefs[key] = value;
    return {
        {"frames", engine.time.frameCount},
        {"time", engine.time.time},
        {"seed", engine.random.GetSeed()},
        {"prefs", prefs},
        {"log", engine::LogLines()},
        {"events", EventsJson(engine.events)},
        {"objects", ObjectsJson(engine.scenes)},
        {"player", PlayerJson()},
        {"board", BoardJson()},
    };
}

bool WriteReport(const std::string& path, const json& report, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << report.dump(2) << '\n';
    if (!file) {
        error = "numhop: cannot write the report " + path + "; check that its folder exists";
        return false;
    }
    return true;
}

}  // namespace app
