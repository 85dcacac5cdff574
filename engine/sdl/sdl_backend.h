// Engine-internal: the SDL renderer and texture classes shared by the offscreen
// and window back ends. This header includes SDL, so only engine .cpp files include it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/sdl/software_blit.h"

namespace engine {

// An SDL surface over the image's own pixels (no copy). Free it with
// SDL_FreeSurface before the image changes or goes; null (and a log line) on failure.
SDL_Surface* surfaceViewOfImage(const Image& image);

struct TextureSize {
  int width = 0, height = 0;
};

// A quad that SDL's software renderer draws best as a rectangle copy (or fill).
struct UprightQuad {
  SDL_FRect dst{};  // whole target pixels
  SDL_Rect src{};   // texture pixels; unused without a texture
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Color4B color;
};

// Whether the triangles six[0..2] and six[3..5] tile an upright rectangle in one
// colour with an upright (plain or mirrored) mapping of `texture` (null: none).
bool findUprightQuad(const Vertex* vertices, int vertexCount, const int* six, const TextureSize* texture,
                     UprightQuad& out);

class SdlTexture : public Texture, public std::enable_shared_from_this<SdlTexture> {
 public:
  // `rendererAlive` expires when the renderer goes; SDL has freed the texture by then.
  SdlTexture(SDL_Texture* texture, const std::shared_ptr<bool>& rendererAlive, int width, int height);
  ~SdlTexture() override;
  SDL_Texture* handle() const { return texture_; }
  bool belongsTo(const std::shared_ptr<bool>& rendererAlive) const;
  // Tells textures apart for as long as the program runs.
  uint64_t serial() const { return serial_; }
  // On the software renderer, the picture's ARGB8888 pixels where SDL keeps them (pitch in pixels); else null.
  const uint32_t* softPixels() const { return softPixels_; }
  int softPitch() const { return softPitch_; }
  void setSoftPixels(const uint32_t* pixels, int pitch) { softPixels_ = pixels, softPitch_ = pitch; }
  // Each row's longest wholly opaque run in `rect` of the software pixels, from the rectangle's left edge;
  // found once a rectangle.
  const std::vector<OpaqueRun>& opaqueRuns(const SDL_Rect& rect);

 private:
  SDL_Texture* texture_;
  std::weak_ptr<bool> rendererAlive_;
  const bool* owner_;
  const uint32_t* softPixels_ = nullptr;
  int softPitch_ = 0;
  std::unordered_map<uint64_t, std::vector<OpaqueRun>> runs_;
  uint64_t serial_;
  static uint64_t nextSerial();
};

class SdlRenderer : public Renderer {
 public:
  // Draws into `surface` (taken) with SDL's software renderer; no display needed.
  static std::unique_ptr<SdlRenderer> forSurface(SDL_Surface* surface);
  // Draws for `window` (not taken) with `renderer` (taken); endFrame presents.
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int pixelWidth() const override;
  int pixelHeight() const override;
  std::shared_ptr<Texture> createTexture(const Image& image) override;
  std::shared_ptr<Texture> createTextureFilled(int width, int height, const PixelFill& fill) override;
  void beginFrame(Color4B clear) override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendFunc blend, bool nearest) override;
  void setClip(const IntRect* rect) override;
  void endFrame() override;
  bool readPixels(Image& out) override;
  // The window lost what it showed (uncovered, resized): the next frame is drawn whatever it holds.
  void invalidateFrame();
  // Window frames not drawn again because they were the same as the one shown; so too offscreen frames while a
  // popup's backdrop is dimmed (those are recorded, see recordOffscreen_).
  long framesKept() const { return framesKept_; }
  // Window frames drawn again only where they changed (software renderer), and offscreen ones as above.
  long framesRedrawnInPart() const { return framesInPart_; }
  // Whether a window frame that changed in small parts is drawn again only there: on the software renderer, and
  // on OpenGL where the back buffer can be shown part by part.
  bool drawsInPart() { return software_ || findSubPresent(); }
  // Frames whose dimmed backdrop was laid down as the picture kept of it, not drawn again (software renderer).
  long framesOverKeptBackdrop() const { return framesOverBackdrop_; }
  // A texture's rectangle stretched to a copy's size, kept for the next copies of that size (software renderer).
  struct Stretched {
    uint64_t serial = 0;
    SDL_Rect src{};
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<OpaqueRun> runs;
    uint64_t used = 0;
  };
  bool saveFrame(const std::string& path) override;

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window);
  void beginNow(Color4B clear);
  void drawNow(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               BlendFunc blend, bool nearest);
  void setClipNow(const IntRect* rect);
  void endNow();
  SDL_Texture* ownTexture(Texture* texture);
  void prepareTexture(SDL_Texture* texture, SDL_BlendMode mode, bool nearest);
  void drawGeometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  void drawInSoftware(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
  void drawUpright(SDL_Texture* texture, const UprightQuad& quad);
  SDL_Surface* directTarget() const;
  void fillDirect(SDL_Surface* target, const SDL_Rect& rect, Color4B colour, bool blended = false);
  bool fillOpaqueDirect(const SDL_FRect& area, Color4B colour, bool blended = false);
  bool copyDirect(const UprightQuad& quad, bool screen);
  bool screenDirect(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  bool copyScaledDirect(SDL_Surface* target, const UprightQuad& quad, bool screen);
  SDL_Texture* frameTexture();
  SDL_Texture* keptFrame();
  bool findSubPresent();
  bool subPresentFailed();
  void noteSwap();
  void presentSub(const std::vector<IntRect>& parts);
  enum class Change { Same, InPart, Whole };
  Change findDamage(const IntRect& whole);
  void rememberShown(const IntRect& whole);
  void drawRecorded(SDL_Texture* target, const IntRect* only);
  void present(const std::vector<IntRect>* parts);
  void drawScreenBlended(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, bool nearest);
  SDL_Texture* screenPicture(SDL_Texture*& kept, int access, int w, int h);
  bool composeScreen(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, bool nearest);
  void drawAny(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  void runPendingClear();
  bool coversTarget(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) const;
  void logDrawError(const char* what);
  bool recording() const { return window_ || recordOffscreen_; }
  bool isBackdropFill(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendFunc blend) const;
  bool isCoverFill(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   BlendFunc blend, const IntRect& clip) const;
  size_t firstVisible() const;
  size_t startFromBackdrop(const IntRect* only, size_t& keepAfter);
  void keepBackdrop(size_t draws);
  void endBackdropFrame();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // offscreen target, owned
  SDL_Window* window_;    // window target, not owned
  // Where the window does not keep what it shows (anything but the software renderer), the last frame drawn
  // again here when it is read back.
  SDL_Texture* frame_ = nullptr;
  bool keptValid_ = false;  // frame_ holds the frame the window shows
  std::shared_ptr<bool> alive_;
  bool software_ = false;
  std::vector<int> listIndices_;  // 0, 1, 2, ... for draws given without indices
  std::vector<int> pending_;      // software: triangles waiting to be drawn as triangles
  bool drawErrorLogged_ = false;
  SDL_BlendMode screenMode_ = SDL_BLENDMODE_NONE;     // d + s (1 - d) where the back end blends it itself
  bool screenModeTried_ = false;
  bool screenModeWorks_ = false;
  std::vector<Vertex> shifted_;  // software screen blend: the draw moved into its scratch picture
  SDL_Texture* screenScratch_ = nullptr;  // software screen blend: kept from draw to draw
  SDL_Texture* screenResult_ = nullptr;
  std::vector<uint32_t> screenSource_, screenBelow_;
  std::vector<OpaqueRun> visibleRuns_;  // a direct copy's opaque runs, row by row of what shows
  const Stretched* stretchedPicture(SdlTexture& texture, const SDL_Rect& src, int width, int height);
  std::vector<Stretched> stretched_;
  uint64_t stretchUses_ = 0;
  // The frame's clear, not yet run (see beginFrame).
  bool pendingClear_ = false;
  Color4B clearColor_;
  IntRect clip_;  // the clip in force, the whole target when none
  SDL_BlendMode drawMode_ = SDL_BLENDMODE_BLEND;  // for plain colour
  SdlTexture* drawTexture_ = nullptr;  // the texture of the draw under way, its sampling and blend mode
  bool drawNearest_ = true;
  SDL_BlendMode textureMode_ = SDL_BLENDMODE_INVALID;
  // A window's frame, recorded between beginFrame and endFrame. Each draw is known by a hash of all it draws
  // with and the box of target pixels it can touch (inside its clip).
  struct Recorded {
    bool clip = false;
    bool hasRect = false;
    IntRect rect;
    Texture* texture = nullptr;
    std::shared_ptr<SdlTexture> keep;  // alive until the frame can no longer be drawn again
    BlendFunc blend;
    bool nearest = false;
    size_t firstVertex = 0, firstIndex = 0;
    int vertexCount = 0, indexCount = 0;  // indexCount -1: drawn as a list
    uint64_t hash = 0;
    IntRect box;
    bool backdrop = false;  // a see-through plain fill over the whole target: a popup's dim
    bool cover = false;     // an opaque plain fill over the whole target, no clip in force: hides all before it
    // Drawn inside any clip as the same pixels as drawn whole there. The software renderer's scaled copies are
    // not: a clip cutting one moves where its source is sampled.
    bool exact = true;
  };
  struct Shown {
    uint64_t hash = 0;
    IntRect box;
    bool clip = false;
  };
  std::vector<Recorded> recorded_;
  std::vector<Vertex> recordedVertices_;
  std::vector<int> recordedIndices_;
  Color4B frameClear_;
  IntRect recordClip_;  // the clip in force while recording, the whole target when none
  // What the window shows: its draws, clear and size.
  std::vector<Shown> shown_;
  Color4B shownClear_;
  size_t shownFrom_ = 0;  // the first of shown_ not hidden by a cover
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownValid_ = false;
  // OpenGL under Mesa: parts of the back buffer shown without a swap, so that it keeps the frame shown.
  using CopySubBuffer = void (*)(void* display, unsigned long window, int x, int y, int width, int height);
  bool subPresentTried_ = false;
  CopySubBuffer copySubBuffer_ = nullptr;
  void* subDisplay_ = nullptr;
  unsigned long subWindow_ = 0;
  long subErrorsSeen_ = 0;                    // X errors of partial presents known when last looked
  int swappedWidth_ = 0, swappedHeight_ = 0;  // the X window's size at the last swap: the back buffer's
  bool backHoldsShown_ = false;               // the back buffer holds the frame the window shows
  // Drawing again only the parts of a frame that changed.
  std::vector<IntRect> parts_;
  std::vector<SDL_Rect> sentParts_;
  bool redrawOnly_ = false;
  IntRect redraw_;
  long framesKept_ = 0;
  long framesInPart_ = 0;
  // A popup's dimmed backdrop: the frame as it stands after the frame's last backdrop fill, kept as one picture
  // and laid down in place of the draws up to it; where some of them changed, only their parts are drawn again,
  // into the frame and the picture. Only on a software target the back end writes itself (sdl_backdrop.cpp).
  struct Backdrop {
    std::vector<Shown> draws;  // the draws up to and with the dim that the picture holds
    Color4B clear;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool valid = false;
    size_t seenDraws = 0;  // the last frame's draws up to and with its dim, when it had one
  };
  void drawRecord(const Recorded& r);
  // The rows of target pixels that `r`, drawn next, sets to its source's opaque pixels whatever lies below
  // (a blended copy at its own size, untinted and upright): from `top`, each row's run; false when none.
  bool opaqueRowsOf(const Recorded& r, int& top, std::vector<OpaqueRun>& rows);
  // Lays down the kept picture of the backdrop but where `next` (may be null), the frame's first draw after
  // it, sets every pixel itself.
  void layBackdrop(const Recorded* next);
  void growOverInexactDraws(std::vector<IntRect>& parts, size_t draws, size_t from = 0) const;
  Backdrop backdrop_;
  std::vector<IntRect> backdropParts_;
  bool backdropToLay_ = false;            // the picture is laid down just before the first draw after the dim
  std::vector<OpaqueRun> coveredRows_;  // where that draw sets the pixels itself, row by row
  bool backdropInFrame_ = false;  // the frame being recorded or drawn has a backdrop fill
  bool coverInFrame_ = false;     // and a cover (an opaque popup's, as the pause panel's)
  // Offscreen frames are drawn as they come, but one after a frame with a backdrop is recorded and drawn at its
  // end, so that its draws below the dim can be left out, and, as the surface keeps its pixels, drawn again only
  // where it differs from the frame before.
  bool recordOffscreen_ = false;
  bool recordNext_ = false;
  long framesOverBackdrop_ = 0;
};

// The rectangle both cover (empty: zero width or height).
IntRect intersection(const IntRect& a, const IntRect& b);
// Adds a part of a frame to draw again: parts near each other become one, and so do too many.
void addPart(std::vector<IntRect>& parts, IntRect part);

}  // namespace engine
