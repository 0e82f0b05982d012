// render_coldstart_peer [image]: the smallest SDL program a user would compare the game's
// start-up with. It opens the same window as the game's runner (540x960, resizable, high-DPI,
// accelerated renderer with vsync, software as the fallback), decodes one PNG into a texture
// (by default the background of the game's first screen, 1080x1920),
// draws it and presents once. Like render_coldstart it then prints the monotonic clock, so
// render_coldstart_compare can time both from the moment it starts the process.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  const char* image = argc > 1 ? argv[1] : QUILLON_CONTENT_DIR "/Resources/Welcome/welcome_bg.png";
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "render_coldstart_peer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Quillon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Surface* surface = renderer ? IMG_Load(image) : nullptr;
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "render_coldstart_peer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(surface);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("presented_at_ns %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
