#ifndef ZINDLETS_TESTS_SUPPORT_SANITIZED_H
#define ZINDLETS_TESTS_SUPPORT_SANITIZED_H

// ZINDLETS_SANITIZED: built with the address or the thread sanitizer. gcc says so by a macro,
// clang by a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZINDLETS_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZINDLETS_SANITIZED
#endif
#endif

// How many times slower a search runs here than in a plain build: the thread sanitizer's
// builds run the solver up to ten times slower, and a budget meant for a player's machine
// would run out where it never would for a player.
#ifdef ZINDLETS_SANITIZED
inline constexpr int SearchSlowdown = 10;
#else
inline constexpr int SearchSlowdown = 1;
#endif

#endif
