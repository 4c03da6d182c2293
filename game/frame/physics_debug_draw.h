// The physics world's debug draw: every shape outline the world reports is
// drawn in red with the render context, as quads of one mesh.
#pragma once
#include <box2d/box2d.h>

#include <memory>

class Mesh;
class Texture;

class DDraw : public b2Draw {
 public:
  // Loads "img/dd.dds" into the shared slot when it is empty and makes the
  // mesh (none without a render context).
  DDraw();
  ~DDraw() override;

  void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
  // Quads go straight to DrawPolygon; larger polygons as a fan of degenerate
  // quads (first, first, k, k + 1); fewer than 3 points draw nothing.
  void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
  // The debug view shows the fixtures as polygons only.
  void DrawCircle(const b2Vec2&, float, const b2Color&) override {}
  void DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) override {}
  void DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) override {}
  void DrawTransform(const b2Transform&) override {}
  void DrawPoint(const b2Vec2&, float, const b2Color&) override {}

  void addRef() { ++refCount; }
  // Deletes the draw when the last reference goes.
  void release();

  int refCount = 0;
  Mesh* mesh() const { return mesh_.get(); }
  // Replaces the mesh the shapes go through (tests watch the draws with it).
  void setMesh(std::unique_ptr<Mesh> mesh);
  static inline std::shared_ptr<Texture> texture;

 private:
  std::unique_ptr<Mesh> mesh_;
};

// The draw that start-up registers with the physics world.
inline DDraw* physicsDebugDraw = nullptr;
