// Preloaded into the game by the kill sweep: counts the writes and syncs made on the save's
// files and kills the process, as `kill -9` or a crash would, just before the N-th of them.
//
//   NUMHOP_KILL_FILES  the save's path: it counts, and its -wal, -shm and -journal do
//   NUMHOP_KILL_AT     N: the write or sync that is not made; 0 or unset counts only
//   NUMHOP_KILL_COUNT  a file that gets the number counted when the process ends whole
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_long counted;

static int IsSaveFile(int fd) {
    const char* save = getenv("NUMHOP_KILL_FILES");
    if (!save || !*save) return 0;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return 0;
    path[length] = '\0';
    size_t saveLength = strlen(save);
    if (strncmp(path, save, saveLength) != 0) return 0;
    // Not the backup beside it: that is written at start and close, never during play.
    const char* suffix = path + saveLength;
    return !*suffix || !strcmp(suffix, "-wal") || !strcmp(suffix, "-shm") ||
           !strcmp(suffix, "-journal");
}

// Called before each write or sync; returns whether it concerns the save.
static int Count(int fd) {
    if (!IsSaveFile(fd)) return 0;
    long n = atomic_fetch_add(&counted, 1) + 1;
    const char* at = getenv("NUMHOP_KILL_AT");
    if (at && atol(at) == n) raise(SIGKILL);
    return 1;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
    Count(fd);
    return NEXT(write)(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    Count(fd);
    return NEXT(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    Count(fd);
    return NEXT(pwrite64)(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    Count(fd);
    return NEXT(writev)(fd, parts, count);
}

// A killed process loses nothing the kernel already holds, so the syncs themselves are
// skipped: they would only make the sweep wait on the disk.
int fsync(int fd) {
    if (Count(fd)) return 0;
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    if (Count(fd)) return 0;
    return NEXT(fdatasync)(fd);
}

__attribute__((destructor)) static void ReportCount(void) {
    const char* file = getenv("NUMHOP_KILL_COUNT");
    if (!file || !*file) return;
    FILE* out = fopen(file, "w");
    if (!out) return;
    fprintf(out, "%ld\n", atomic_load(&counted));
    fclose(out);
}
