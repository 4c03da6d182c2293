/*
 * Plain forms of the drawing calls, for callers with no transform of their own to pass: each
 * forwards to a longer overload or a detail function with detail::NoTransform as the last
 * argument, and does no drawing itself.
 */
#include "platform/raster/raster.h"

namespace raster {

void draw_triangles(Target& target, std::span<const Vertex> triangles, const DrawState& state) {
  // The fourth argument is what selects the other overload; without it this call would resolve to
  // this same function and recurse without end.
  draw_triangles(target, triangles, state, detail::NoTransform{});
}

void draw_indexed(Target& target, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                  const DrawState& state) {
  draw_indexed(target, vertices, indices, state, detail::NoTransform{});
}

void draw_quad(Target& target, const Quad& quad, const DrawState& state) {
  draw_quad(target, quad, state, detail::NoTransform{});
}

void draw_image(Target& target, const Image& image, RectF src, const Affine& m, Color tint, Sampler sampler,
                const Blend& blend) {
  detail::draw_image(target, image, src, m, tint, sampler, blend, detail::NoTransform{});
}

void draw_image(Target& target, const Image& image, const Affine& m, Color tint, Sampler sampler,
                const Blend& blend) {
  // With no source rectangle given, the whole image is used: one of 37 by 29 pixels gives {0, 0,
  // 37, 29}.
  detail::draw_image(target, image, RectF{0, 0, float(image.width()), float(image.height())}, m, tint,
                     sampler, blend, detail::NoTransform{});
}

bool draw_image_rows(Target& target, const Image& rows, int top, int pictureHeight, RectF src,
                     const Affine& m, Color tint, Sampler sampler, const Blend& blend) {
  // The longer overload's result is handed back unchanged.
  return draw_image_rows(target, rows, top, pictureHeight, src, m, tint, sampler, blend,
                         detail::NoTransform{});
}

}  // namespace raster
