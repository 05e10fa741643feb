/* Preloaded by the simulator's tests: fork fails, as under a process limit, once the
   number of forks in NUMHOP_FORKS_ALLOWED has been made. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

pid_t fork(void) {
    static int made = 0;
    const char* allowed = getenv("NUMHOP_FORKS_ALLOWED");
    if (allowed && made >= atoi(allowed)) {
        errno = EAGAIN;
        return -1;
    }
    ++made;
    pid_t (*real)(void) = (pid_t(*)(void))dlsym(RTLD_NEXT, "fork");
    return real();
}
