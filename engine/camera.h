// Orthographic cameras. A camera draws the nodes whose camera mask has its flag.
// Its eye is the world point shown at the view's bottom-left corner; the up
// vector turns the view about the eye.
#pragma once

#include <memory>

#include "engine/design_size.h"
#include "engine/node.h"

namespace engine {

class Camera : public Node {
 public:
  Camera();
  ~Camera() override;
  // Spans 0..width and 0..height of world units from its eye; near/far are kept for reference.
  static std::unique_ptr<Camera> createOrthographic(float width, float height, float nearPlane, float farPlane);
  // The camera every scene has: flag 1, identity view, depth 0.
  static std::unique_ptr<Camera> createDefault();

  void setCameraFlag(CameraFlag flag) { flag_ = static_cast<unsigned short>(flag); }
  void setCameraFlag(unsigned short flag) { flag_ = flag; }
  unsigned short getCameraFlag() const { return flag_; }
  // Lower depths draw first. User cameras start at -1 so that they draw below the default camera (0).
  void setDepth(int depth) { depth_ = depth; }
  int getDepth() const { return depth_; }

  void setPosition3D(const Vec3& eye) { eye_ = eye; setPosition(eye.x, eye.y); }
  const Vec3& getPosition3D() const { return eye_; }
  // Looks from the current eye towards `center` with this up vector (only its x and y turn the view).
  void lookAt(const Vec3& center, const Vec3& up);
  const Vec3& getUp() const { return up_; }
  float getViewWidth() const { return width_; }
  float getViewHeight() const { return height_; }

  // World point to view units (0..width, 0..height).
  Affine getViewTransform() const;

  void onEnter() override;
  void onExit() override;

 private:
  unsigned short flag_ = 1;
  int depth_ = -1;
  Vec3 eye_;
  Vec3 center_;
  Vec3 up_{0, 1, 0};
  float width_ = kDesignWidth, height_ = kDesignHeight;
  float near_ = 1, far_ = 1000;
  Scene* registeredIn_ = nullptr;
};

}  // namespace engine
