#pragma once

// The coroutine library under one name: the standard <coroutine>, or the Coroutines TS form that
// older libc++ (the one emscripten ships) still has in its place.
#if __has_include(<coroutine>)
#include <coroutine>
namespace isles::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace isles::coro
#else
#include <experimental/coroutine>
namespace isles::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace isles::coro
#endif
