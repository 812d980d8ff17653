#pragma once
// The one place that includes the coroutine header, so a toolchain whose library keeps it
// elsewhere (a browser build's) changes only this file.
#if __has_include(<coroutine>)
#include <coroutine>
namespace canopy::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace canopy::coro
#else
#include <experimental/coroutine>
namespace canopy::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace canopy::coro
#endif
