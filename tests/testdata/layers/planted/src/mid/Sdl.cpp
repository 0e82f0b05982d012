#include "mid/Mid.h"
#include <SDL2/SDL.h>
