#include "sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>
