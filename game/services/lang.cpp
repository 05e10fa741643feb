#include "game/services/lang.h"

namespace numhop {

// Ten keys: a scan is as quick as any map, and the table keeps its order.
const std::string* Lang::Find(std::string_view key) const {
    for (const LangText& entry : lang)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

}  // namespace numhop
