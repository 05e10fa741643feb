/* The bench's yardstick: the least an SDL2 + WebGL 2 page does before its first frame, a
   window with a GL context cleared to the game's background colour, once a frame. It marks
   its first frame as the game's page does, with the performance mark numhop-first-frame. */
#include <SDL.h>
#include <SDL_opengles2.h>
#include <emscripten.h>

static SDL_Window* window;
static int frames;

static void Frame(void) {
    glClearColor(0.11f, 0.13f, 0.20f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (++frames == 1) EM_ASM(performance.mark("numhop-first-frame"););
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("clear", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 390, 844,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
