// The interface's vector art by name: SVG documents the game adds and its Images name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class ArtLibrary {
public:
    /// Keeps `svg`, an SVG document, as the art called `name`; a second Add replaces it.
    void Add(std::string name, std::string svg) { documents[std::move(name)] = std::move(svg); }
    /// Null for a name it does not hold.
    const std::string* Find(std::string_view name) const {
        auto it = documents.find(name);
        return it == documents.end() ? nullptr : &it->second;
    }
    bool IsEmpty() const { return documents.empty(); }

private:
    std::map<std::string, std::string, std::less<>> documents;
};

}  // namespace engine
