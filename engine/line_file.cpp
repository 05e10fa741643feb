#include "engine/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/own_file.h"

namespace engine {

LineFile::~LineFile() { Close(); }

bool LineFile::Open(const std::string& filePath, int64_t capBytes) {
    Close();
    path = filePath;
    cap = capBytes;
    return OpenFile();
}

// Read and write: the last byte tells whether the file ends inside a line.
bool LineFile::OpenFile() { return Adopt(OpenOwnFile(path, O_RDWR | O_APPEND)); }

bool LineFile::Adopt(OwnFile opened) {
    fd = opened.fd;
    problem = std::move(opened.problem);
    if (fd < 0) return false;
    struct stat info {};
    size = fstat(fd, &info) == 0 ? info.st_size : 0;
    char last = '\n';
    midLine = size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n';
    return true;
}

void LineFile::Close() {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Should the rename fail, the file starts afresh in place: the cap holds either way.
void LineFile::StartNextGeneration() {
    Close();
    std::string previous = path + PREVIOUS_GENERATION_SUFFIX;
    if (std::rename(path.c_str(), previous.c_str()) != 0)
        Adopt(OpenOwnFile(path, O_RDWR | O_APPEND | O_TRUNC));
    else
        OpenFile();
}

bool LineFile::Append(std::string_view line) {
    if (fd < 0) return false;
    std::string text;
    if (size > 0 && size + static_cast<int64_t>(line.size()) + 1 > cap) {
        StartNextGeneration();
        if (fd < 0) return false;
    }
    if (midLine) text += '\n';
    text += line;
    text += '\n';
    // One write with O_APPEND puts the whole line at the end; a short one (a full disk)
    // goes on with the rest, and leaves the file inside a line when that fails.
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    size += static_cast<int64_t>(written);
    if (written > 0) midLine = written < text.size();
    return written == text.size();
}

}  // namespace engine
