// A renderer that passes every call on and counts what a frame draws: its
// triangles and the target pixels they cover. frame_rate reports them so that
// a peer can be made to draw as many quads of the same size.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/renderer.h"

class Counting_Renderer : public engine::Renderer {
 public:
  explicit Counting_Renderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}

  // Counts only while on, so that the frames timed pay nothing for it.
  void Count(bool on) { on_ = on; }

  // The last whole frame's triangles and the pixels they cover (overlaps counted each time), leaving out a first
  // quad over the whole frame: the back end makes that the frame's clear, which a peer does as well.
  long Triangles() const { return lastTriangles_; }
  double Pixels() const { return lastPixels_; }

  int pixelWidth() const override { return inner_->pixelWidth(); }
  int pixelHeight() const override { return inner_->pixelHeight(); }
  std::shared_ptr<engine::Texture> createTexture(const engine::Image& image) override {
    return inner_->createTexture(image);
  }
  std::shared_ptr<engine::Texture> createTextureFilled(int width, int height, const PixelFill& fill) override {
    return inner_->createTextureFilled(width, height, fill);
  }
  void beginFrame(engine::Color4B clear) override {
    triangles_ = 0;
    pixels_ = 0;
    inner_->beginFrame(clear);
  }
  void drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, engine::BlendFunc blend, bool nearest) override {
    if (on_) countTriangles(vertices, indices, indexCount, vertexCount);
    inner_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend, nearest);
  }
  void setClip(const engine::IntRect* rect) override { inner_->setClip(rect); }
  void endFrame() override {
    inner_->endFrame();
    if (!on_) return;
    const bool cleared = triangles_ >= 2 && firstPair_ >= static_cast<double>(pixelWidth()) * pixelHeight();
    lastTriangles_ = cleared ? triangles_ - 2 : triangles_;
    lastPixels_ = cleared ? pixels_ - firstPair_ : pixels_;
  }
  bool readPixels(engine::Image& out) override { return inner_->readPixels(out); }
  bool saveFrame(const std::string& path) override { return inner_->saveFrame(path); }

 private:
  void countTriangles(const engine::Vertex* vertices, const int* indices, int indexCount, int vertexCount) {
    const int corners = indices ? indexCount : vertexCount;
    for (int i = 0; i + 3 <= corners; i += 3) {
      const engine::Vertex& a = vertices[indices ? indices[i] : i];
      const engine::Vertex& b = vertices[indices ? indices[i + 1] : i + 1];
      const engine::Vertex& c = vertices[indices ? indices[i + 2] : i + 2];
      pixels_ += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      if (++triangles_ == 2) firstPair_ = pixels_;
    }
  }

  std::unique_ptr<engine::Renderer> inner_;
  bool on_ = false;
  long triangles_ = 0, lastTriangles_ = 0;
  double pixels_ = 0, lastPixels_ = 0, firstPair_ = 0;
};
