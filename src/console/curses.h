// SPDX-License-Identifier: MIT
#pragma once
// The one place that includes curses, for the console files and their tests: wide
// characters on, and without the function-like macros, which would clash with names like
// clear() and timeout().
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
