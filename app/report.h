// The headless report: one JSON object telling what a run did (see docs/headless.md).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/engine.h"

namespace app {

nlohmann::json BuildReport(engine::Engine& engine);
/// False with `error` set to one line when the file cannot be written.
bool WriteReport(const std::string& path, const nlohmann::json& report, std::string& error);

}  // namespace app
