// Sound through OpenAL Soft on the default device: one OpenAL buffer per clip added, one
// OpenAL source per game sound.
#pragma once

#include <memory>
#include <string>

#include "engine/platform.h"

namespace engine {

/// Opens the default sound device, which holds no clips until they are added. Null with
/// `error` set to one line when there is no device or it cannot start: the caller keeps
/// the headless output, so the game runs silent. What ALSA and OpenAL Soft print while the
/// device opens is held back, unless ALSOFT_LOGLEVEL asks for OpenAL's log. A clip name
/// never added makes a source that plays silence (one log line for each such name).
std::unique_ptr<AudioOutput> CreateOpenAlAudio(std::string& error);

/// True while `source` of an output made by CreateOpenAlAudio sounds (a looping one until
/// stopped); false for other outputs. Lets a caller wait for a sound before closing.
bool IsSounding(const AudioOutput& output, AudioSourceId source);

}  // namespace engine
