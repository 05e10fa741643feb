/*
 * Collects the state of a run into one JSON object and writes it to a file as indented text.
 * BuildReport asks one helper for each larger part and takes the simple values straight from the
 * engine. Object paths are built in two ways that must agree: AddObjects extends them on the way
 * down the tree, PathOf climbs up from one object, and a reader can match `focus` to an entry of
 * `objects` only if both give the same text.
 */
#include "app/report.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/game_report.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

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
        // Fields go beside the event's fixed entries in the same object, so their keys need to
        // differ from "frame", "kind" and "name".
        for (const engine::RecordedField& field : e.fields) item[field.key] = ToJson(field.value);
        events.push_back(std::move(item));
    }
    return events;
}

// [left, top, right, bottom] in screen pixels, as drawn and tapped.
json InterfaceRectJson(const engine::SceneObject& object, glm::vec2 screenSize) {
    // The far corner is position plus size: position (10, 20) with size (100, 50) gives [10, 20,
    // 110, 70].
    engine::Rect rect = engine::GetScreenRect(object, screenSize);
    glm::vec2 end = rect.position + rect.size;
    return json::array({rect.position.x, rect.position.y, end.x, end.y});
}

// Writes a flat list, each parent before its children. Hidden objects are listed too, with `shown`
// false; `text` and `rect` are left out, not null, where they do not apply.
void AddObjects(const engine::SceneObject& object, const std::string& parentPath,
                glm::vec2 screenSize, json& out) {
    std::string path = parentPath + "/" + object.name;
    json entry = {{"path", path}, {"name", object.name}, {"shown", object.IsActiveInHierarchy()}};
    if (const auto* text = object.GetComponent<engine::Text>()) entry["text"] = text->text;
    // A hidden element is neither drawn nor tapped; its place would tell nothing.
    if (object.IsActiveInHierarchy() && object.GetComponentInParent<engine::Canvas>())
        entry["rect"] = InterfaceRectJson(object, screenSize);
    out.push_back(std::move(entry));
    for (const auto& child : object.Children()) AddObjects(*child, path, screenSize, out);
}

// As `objects` names it: the scene's name, then the names down to the object.
std::string PathOf(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    std::string path = "/" + object.name;
    // Puts each ancestor in front: for Play under Canvas in scene Main, "/Play" becomes
    // "/Canvas/Play", and the return adds "Main". The loop leaves `root` at the topmost object,
    // whose scene is then asked for its name.
    for (; root->Parent(); root = root->Parent()) path = "/" + root->Parent()->name + path;
    return root->GetScene()->Name() + path;
}

json FocusJson(const engine::InterfaceFocus& focus) {
    const engine::Button* button = focus.Focused();
    return button ? json(PathOf(*button->Owner())) : json(nullptr);
}

json ObjectsJson(const engine::Engine& engine) {
    json objects = json::array();
    for (const engine::SceneObject* root : engine.scenes.Roots(engine::SceneManager::Kept::Include))
        AddObjects(*root, root->GetScene()->Name(), engine.screenSize, objects);
    return objects;
}

// Compact rows of [frame, seconds, plannedWait]: a window's report holds hundreds.
json PaceJson(const engine::FramePaceRecord& pace) {
    json frames = json::array();
    for (const engine::PacedFrame& f : pace.Frames())
        frames.push_back({f.frame, f.seconds, f.plannedWait});
    return frames;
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
        {"notices", engine.playerNotices},
        {"events", EventsJson(engine.events)},
        {"objects", ObjectsJson(engine)},
        {"focus", FocusJson(engine.focus)},
        {"player", PlayerJson()},
        {"board", BoardJson()},
        {"game", GameJson(engine)},
        {"inventory", InventoryJson()},
        {"upgrades", UpgradesJson()},
        {"leaderboard", LeaderboardJson(engine.GetStore())},
        {"statistics", StatisticsJson(engine.GetStore())},
        {"pace", PaceJson(engine.pace)},
    };
}

bool WriteReport(const std::string& path, const json& report, std::string& error) {
    // Cleared first, so that a failure from earlier in the run is not given as the reason below.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush pushes the text out before the stream is tested, so a failed write shows here and
    // not unnoticed when the file closes. A file that did not open skips the write and fails the
    // same test.
    if (file) file << report.dump(2) << '\n' << std::flush;
    if (file) return true;
    // The stream keeps no reason of its own; the system's last one is it (a missing folder,
    // a full disk).
    error = "numhop: cannot write the report " + path + " (" +
            (errno != 0 ? std::strerror(errno) : "the file would not take it") + ")";
    return false;
}

}  // namespace app
