#pragma once
// The CPU rasteriser: textured, coloured triangles and images into RGBA8 targets.
//
// Alpha: every image, texel, vertex colour and pixel program result is straight (not premultiplied)
// alpha. A draw multiplies texel by vertex colour (or runs a pixel program), then blends with the
// target by its Blend state (blend.h). Coverage: a pixel is drawn when its centre lies inside the
// triangle, with the top-left rule on edges (triangle.h). Drawing is clipped to the target's clip
// rectangle. Both windings draw.
//
// Hooks that cost the plain paths nothing (templates, inlined per call site):
// - a colour transform, void(Color&), applied to texel x colour before blending (the fixed-function
//   draws below take one as their last argument);
// - a pixel program, Color(const Fragment&) or std::optional<Color>(const Fragment&) (empty: discard
//   the pixel, the target keeps it), which replaces texturing: it samples what it wants itself
//   (sampler.h) from the interpolated uv, colour and the vertices' free attributes nx, ny.

#include <array>
#include <cstdint>
#include <span>

#include "platform/raster/blend.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/raster/pipeline.h"
#include "platform/raster/sampler.h"
#include "platform/raster/vertex.h"

namespace raster {

using Quad = std::array<Vertex, 4>;  // drawn as triangles (0, 1, 2) and (0, 2, 3)

// Fixed function: texel (or white without a texture) times vertex colour.
void draw_triangles(Target& target, std::span<const Vertex> triangles, const DrawState& state);
void draw_indexed(Target& target, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                  const DrawState& state);
void draw_quad(Target& target, const Quad& quad, const DrawState& state);

// The part `src` (in texels) of `image`, placed by `m`: local point (x, y) of the part, (0, 0) to
// (src.w, src.h), lands on m(x, y) of the target and shows texel (src.x + x, src.y + y). A pure
// translation with one texel per pixel takes a fast path with the same result.
void draw_image(Target& target, const Image& image, RectF src, const Affine& m, Color tint = {},
                Sampler sampler = {}, const Blend& blend = {});
void draw_image(Target& target, const Image& image, const Affine& m, Color tint = {}, Sampler sampler = {},
                const Blend& blend = {});

// The part `src` of a picture `pictureHeight` rows high and as wide as `rows`, of which `rows` holds the rows
// from `top`, placed by `m` along the axes (no rotation or shear) and sampled nearest: each pixel whose
// texel `rows` holds is drawn as drawing the whole picture draws it, the others are left. Drawing every
// band of a picture in turn so gives the pixels of drawing it whole, without ever holding it whole. False,
// with nothing drawn, for another placement or sampler, where a whole image would go through the
// triangles: there is no triangle path for rows, as a turned or filtered pixel may sample texels of rows
// the band does not hold.
bool draw_image_rows(Target& target, const Image& rows, int top, int pictureHeight, RectF src,
                     const Affine& m, Color tint = {}, Sampler sampler = {}, const Blend& blend = {});

// The same with a colour transform.
template <class Transform>
void draw_triangles(Target& target, std::span<const Vertex> triangles, const DrawState& state,
                    const Transform& transform) {
  detail::with_fixed_shader(state, transform, [&](const auto& shader) {
    detail::draw_list(target, state.blend, shader, triangles);
  });
}
template <class Transform>
void draw_indexed(Target& target, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                  const DrawState& state, const Transform& transform) {
  detail::with_fixed_shader(state, transform, [&](const auto& shader) {
    detail::draw_indexed_list(target, state.blend, shader, vertices, indices);
  });
}
template <class Transform>
void draw_quad(Target& target, const Quad& quad, const DrawState& state, const Transform& transform) {
  const Vertex tris[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
  draw_triangles(target, std::span<const Vertex>(tris), state, transform);
}
template <class Transform>
void draw_image(Target& target, const Image& image, RectF src, const Affine& m, Color tint, Sampler sampler,
                const Blend& blend, const Transform& transform) {
  detail::draw_image(target, image, src, m, tint, sampler, blend, transform);
}
template <class Transform>
bool draw_image_rows(Target& target, const Image& rows, int top, int pictureHeight, RectF src,
                     const Affine& m, Color tint, Sampler sampler, const Blend& blend,
                     const Transform& transform) {
  if (sampler.filter != Filter::nearest || m.b != 0 || m.c != 0) return false;
  if (rows.empty() || !(src.w > 0) || !(src.h > 0) || !tint.finite()) return true;
  return detail::along_axes(target, rows, src, m, tint, sampler, blend, transform,
                            detail::HeldRows(rows, top, pictureHeight));
}

// Pixel programs.
template <class Program>
void shade_triangles(Target& target, std::span<const Vertex> triangles, const Blend& blend,
                     const Program& program) {
  detail::draw_list(target, blend, detail::ProgramShader<Program>{&program}, triangles);
}
template <class Program>
void shade_indexed(Target& target, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                   const Blend& blend, const Program& program) {
  detail::draw_indexed_list(target, blend, detail::ProgramShader<Program>{&program}, vertices, indices);
}
template <class Program>
void shade_quad(Target& target, const Quad& quad, const Blend& blend, const Program& program) {
  const Vertex tris[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
  shade_triangles(target, std::span<const Vertex>(tris), blend, program);
}

// Flat shapes in one colour (straight alpha), blended.
//
// Rectangle corners name pixels and both are drawn: (x1, y1) to (x2, y2) covers the area
// [min x, max x + 1) x [min y, max y + 1). The outline is the one-pixel border of that area.
void fill_rectangle(Target& target, float x1, float y1, float x2, float y2, Color color,
                    const Blend& blend = {});
void outline_rectangle(Target& target, float x1, float y1, float x2, float y2, Color color,
                       const Blend& blend = {});
// A band `width` wide centred on the segment; square caps extend it by width / 2 past both ends, so a
// line between two pixel centres covers both end pixels.
enum class LineCap : std::uint8_t { butt, square };
void draw_line(Target& target, Vec2 from, Vec2 to, float width, Color color, const Blend& blend = {},
               LineCap cap = LineCap::square);
// Pixels whose centres lie closer than r to the centre; the outline is the ring
// r - width / 2 <= distance < r + width / 2.
void fill_circle(Target& target, Vec2 centre, float r, Color color, const Blend& blend = {});
void outline_circle(Target& target, Vec2 centre, float r, float width, Color color, const Blend& blend = {});
void fill_triangle(Target& target, Vec2 a, Vec2 b, Vec2 c, Color color, const Blend& blend = {});

}  // namespace raster
