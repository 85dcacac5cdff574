/*
 * Builds cameras, turns their eye and up vector into a view transform, and keeps them registered
 * with the scene they entered. The scene pointer set on entering is used again on leaving or
 * destruction, so the camera leaves the same scene it joined.
 */
#include "engine/camera.h"

#include <cmath>

namespace engine {

Camera::Camera() = default;

Camera::~Camera() {
  // Covers a camera destroyed without onExit, which would otherwise leave a dangling pointer in
  // the scene.
  if (registeredIn_) registeredIn_->unregisterCamera(this);
}

std::unique_ptr<Camera> Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
  auto cam = std::make_unique<Camera>();
  cam->width_ = width;
  cam->height_ = height;
  cam->near_ = nearPlane;
  cam->far_ = farPlane;
  return cam;
}

std::unique_ptr<Camera> Camera::createDefault() {
  auto cam = std::make_unique<Camera>();
  cam->depth_ = 0;
  cam->flag_ = static_cast<unsigned short>(CameraFlag::DEFAULT);
  return cam;
}

void Camera::lookAt(const Vec3& center, const Vec3& up) {
  center_ = center;
  up_ = up;
}

Affine Camera::getViewTransform() const {
  float ux = up_.x, uy = up_.y;
  float len = std::sqrt(ux * ux + uy * uy);
  // A zero up vector has no direction, so the view stays upright instead of dividing by zero.
  if (len <= 0) {
    ux = 0;
    uy = 1;
  } else {
    ux /= len;
    uy /= len;
  }
  // Rows are the view's right (uy, -ux) and up (ux, uy) axes, after moving the eye to the origin.
  Affine t;
  t.a = uy;
  t.c = -ux;
  t.b = ux;
  t.d = uy;
  // With eye (100, 50) and up (1, 0) the offsets are 50 and -100, so world point (110, 50) lands
  // at (0, 10).
  t.tx = -(t.a * eye_.x + t.c * eye_.y);
  t.ty = -(t.b * eye_.x + t.d * eye_.y);
  return t;
}

void Camera::onEnter() {
  Node::onEnter();
  if (Scene* s = getScene()) {
    s->registerCamera(this);
    registeredIn_ = s;
  }
}

void Camera::onExit() {
  if (registeredIn_) registeredIn_->unregisterCamera(this);
  registeredIn_ = nullptr;
  Node::onExit();
}

}  // namespace engine
