// A text file of whole lines that stays small: each line goes in with one append, a line
// left half-written (a crash, a full disk) is ended before the next one starts, and past
// its cap the file becomes its one previous generation, "NAME.1", and starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LineFile {
public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    /// Opens (or makes) `path` for appending; false, with errno set, when it cannot.
    bool Open(const std::string& path, int64_t capBytes);
    bool IsOpen() const { return fd >= 0; }
    const std::string& Path() const { return path; }
    /// Appends `line` and a newline; false when the file took less than that.
    bool Append(std::string_view line);
    void Close();

private:
    bool OpenFile();
    void StartNextGeneration();

    std::string path;
    int fd = -1;
    int64_t cap = 0;
    int64_t size = 0;
    bool midLine = false;  ///< the file ends inside a line
};

}  // namespace engine
