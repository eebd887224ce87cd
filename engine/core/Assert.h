#pragma once

// Checks of internal code's preconditions: a broken one is a fault in the calling code, never a
// matter of bad input (that gets an error naming what and where). Debug and sanitizer builds stop
// at the first broken check, printing where it is and what the caller should have done; other
// builds leave the checks out.
//
//     ISLES_ASSERT(count <= Remaining(), "check Remaining() before taking bytes");

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ISLES_ASSERTS_ON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ISLES_ASSERTS_ON 1
#endif
#endif
#ifndef ISLES_ASSERTS_ON
#define ISLES_ASSERTS_ON 0
#endif

namespace isles {

inline constexpr bool kAssertsOn = ISLES_ASSERTS_ON;

// Prints "file:line: assertion failed: condition: what to do" to standard error and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* whatToDo, const char* file, int line);

}  // namespace isles

#if ISLES_ASSERTS_ON
#define ISLES_ASSERT(condition, whatToDo)                                    \
    do {                                                                     \
        if (!(condition)) {                                                  \
            ::isles::AssertFailed(#condition, whatToDo, __FILE__, __LINE__); \
        }                                                                    \
    } while (false)
#else
#define ISLES_ASSERT(condition, whatToDo) \
    do {                                  \
        (void)sizeof(!(condition));       \
    } while (false)
#endif
