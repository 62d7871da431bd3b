// What a window costs at the least, the floor of the game's start: a program of SDL alone that opens a window of the
// size it is given, clears one frame, then waits for events as the game does, until it is asked to end.
//
//     bench/bare-window WIDTH HEIGHT

#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace {

volatile std::sig_atomic_t ended = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return EXIT_FAILURE;
    std::signal(SIGTERM, [](int) { ended = 1; });
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return EXIT_FAILURE;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, std::atoi(argv[1]),
                                          std::atoi(argv[2]), SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        return EXIT_FAILURE;
    for (bool drawn = false; !ended;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                ended = 1;
        if (!drawn) {
            SDL_SetRenderDrawColor(renderer, 0x1e, 0x6e, 0x3c, 0xff);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            drawn = true;
        }
        SDL_WaitEventTimeout(nullptr, 500);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
