// Programmer mistakes stop the game with file and line. SetAssertHandler can swap the handler
// (a test could catch the failure); nothing does so yet.
#pragma once

namespace engine {

using AssertHandler = void (*)(const char* expression, const char* file, int line);

/// The default prints the failed check and aborts.
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expression, const char* file, int line);

}  // namespace engine

#define NUMHOP_ASSERT(condition) \
    ((condition) ? (void)0 : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
