/*
 * Reports a failed check: an installed handler runs first, and if it returns, the check is still
 * printed and the program aborted.
 */
#include "engine/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
AssertHandler handler = nullptr;
}

void SetAssertHandler(AssertHandler h) { handler = h; }

void AssertFailed(const char* expression, const char* file, int line) {
    if (handler) handler(expression, file, line);
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, expression);
    std::abort();
}

}  // namespace engine
