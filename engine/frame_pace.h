// The pace of a window's last frames, as its loop ran them: for the report, so a run can
// tell when its frames came and when the next ones were planned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace engine {

struct PacedFrame {
    int64_t frame = 0;
    float seconds = 0.0f;  ///< the frame's real length, as the game's frame clock took it
    /// Seconds from the frame's end until the next was due; input may have cut it short.
    float plannedWait = 0.0f;
};

/// The last KEPT frames; a run with no window (headless) records none.
class FramePaceRecord {
public:
    static constexpr size_t KEPT = 600;

    void Add(const PacedFrame& frame) {
        if (frames.size() == KEPT) frames.pop_front();
        frames.push_back(frame);
    }
    const std::deque<PacedFrame>& Frames() const { return frames; }

private:
    std::deque<PacedFrame> frames;
};

}  // namespace engine
