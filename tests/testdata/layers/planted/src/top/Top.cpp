// Reaches base through mid/own and mid, and sdl directly; a commented include is no include:
// #include "stray/Nowhere.h"
#include "base/Base.h"
#include "mid/own/Own.h"
#include "sdl/Window.h"
