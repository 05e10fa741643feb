// The notice the game shows as it starts when the save needs a word with the player: its
// progress was put back from a backup, was lost, or will not be kept. One tap anywhere,
// or Esc, Space or Enter, closes it, so it never stands between the player and the board
// for long.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace numhop {

class PlayerNoticePanel : public engine::Cloneable<PlayerNoticePanel, engine::Behaviour> {
public:
    /// The panel's lines, top to bottom; a longer notice is cut short.
    std::vector<engine::Ref<engine::Text>> lines;

    /// Shows the engine's player notices, one empty line between two of them, or hides the
    /// panel when there are none.
    void Start() override;
    void OnButtonCloseClick();
};

/// The notices as the lines of text they hold, one empty line between two notices.
std::vector<std::string> NoticeLines(const std::vector<std::string>& notices);

}  // namespace numhop
