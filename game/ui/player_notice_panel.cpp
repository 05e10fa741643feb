/*
 * Flattens the engine's notices into single lines, then deals them out to the panel's text fields
 * by index. The panel stays active only if at least one line came out.
 */
#include "game/ui/player_notice_panel.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace numhop {

std::vector<std::string> NoticeLines(const std::vector<std::string>& notices) {
    std::vector<std::string> found;
    for (const std::string& notice : notices) {
        // Tests what is already collected, so no empty line comes before the first notice.
        if (!found.empty()) found.emplace_back();
        size_t start = 0;
        // The tail after the last break is added below the loop: "a\nb" gives "a" and "b", and an
        // empty notice still gives one empty line.
        for (size_t end; (end = notice.find('\n', start)) != std::string::npos; start = end + 1)
            found.push_back(notice.substr(start, end - start));
        found.push_back(notice.substr(start));
    }
    return found;
}

void PlayerNoticePanel::Start() {
    std::vector<std::string> text = NoticeLines(engine::Engine::Current().playerNotices);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].IsValid()) lines[i]->text = i < text.size() ? text[i] : "";
    }
    Owner()->SetActive(!text.empty());
}

void PlayerNoticePanel::OnButtonCloseClick() { Owner()->SetActive(false); }

}  // namespace numhop
