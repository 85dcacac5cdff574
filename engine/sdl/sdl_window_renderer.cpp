#include "engine/sdl/sdl_window_renderer.h"

#include "engine/log.h"

namespace engine {
namespace {

class SharedRenderer : public Renderer {
 public:
  explicit SharedRenderer(std::weak_ptr<SdlRenderer> target) : target_(std::move(target)) {}
  int pixelWidth() const override {
    auto r = target_.lock();
    return r ? r->pixelWidth() : 0;
  }
  int pixelHeight() const override {
    auto r = target_.lock();
    return r ? r->pixelHeight() : 0;
  }
  std::shared_ptr<Texture> createTexture(const Image& image) override {
    auto r = target_.lock();
    return r ? r->createTexture(image) : nullptr;
  }
  std::shared_ptr<Texture> createTextureFilled(int width, int height, const PixelFill& fill) override {
    auto r = target_.lock();
    return r ? r->createTextureFilled(width, height, fill) : nullptr;
  }
  void beginFrame(Color4B clear) override {
    if (auto r = target_.lock()) r->beginFrame(clear);
  }
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendFunc blend, bool nearest) override {
    if (auto r = target_.lock()) r->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend, nearest);
  }
  void setClip(const IntRect* rect) override {
    if (auto r = target_.lock()) r->setClip(rect);
  }
  void endFrame() override {
    if (auto r = target_.lock()) r->endFrame();
  }
  bool saveFrame(const std::string& path) override {
    auto r = target_.lock();
    return r && r->saveFrame(path);
  }
  bool readPixels(Image& out) override {
    auto r = target_.lock();
    return r && r->readPixels(out);
  }

 private:
  std::weak_ptr<SdlRenderer> target_;
};

}  // namespace

void requestWindowPixelFormat() {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync) {
  // On X11 SDL would keep a software window's pixels in an OpenGL texture and draw all of it again at every
  // present (on Mesa's software GL, most of an idle window's CPU); the window's own shared-memory image takes
  // only the parts sent. Elsewhere (Wayland, a phone) that texture may be the only window surface SDL has. A
  // value given in the environment wins.
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && SDL_strcmp(video, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    log("===>> Window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    log("===>> Window: cannot make a renderer: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) log("===>> Window: drawing with %s", info.name);
  return renderer;
}

std::unique_ptr<Renderer> shareWindowRenderer(std::weak_ptr<SdlRenderer> target) {
  return std::make_unique<SharedRenderer>(std::move(target));
}

}  // namespace engine
