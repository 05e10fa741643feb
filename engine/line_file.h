// A text file of whole lines that stays small: each line goes in with one append, a line
// left half-written (a crash, a full disk) is ended before the next one starts, and past
// its cap the file becomes its one previous generation, "NAME.1", and starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/own_file.h"

namespace engine {

class LineFile {
public:
    /// What the previous generation's name adds to the file's.
    static constexpr const char* PREVIOUS_GENERATION_SUFFIX = ".1";

    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    /// Opens (or makes) `path` for appending; false, with Problem() set, when it cannot. A
    /// symbolic link, a pipe or anything but a regular file is refused (see OpenOwnFile).
    bool Open(const std::string& path, int64_t capBytes);
    /// Why the file did not open: "it is a symbolic link", "No space left on device"...
    const std::string& Problem() const { return problem; }
    bool IsOpen() const { return fd >= 0; }
    const std::string& Path() const { return path; }
    /// Appends `line` and a newline; false when the file took less than that.
    bool Append(std::string_view line);
    void Close();

private:
    bool OpenFile();
    bool Adopt(OwnFile opened);
    void StartNextGeneration();

    std::string path;
    std::string problem;
    int fd = -1;
    int64_t cap = 0;
    int64_t size = 0;
    bool midLine = false;  ///< the file ends inside a line
};

}  // namespace engine
