#pragma once
// The draw loops behind raster.h: scan conversion feeds chunks of up to kChunk pixels to a shader
// (fixed function or a pixel program, both inlined templates), then to the span blender.

#include <algorithm>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/raster/image.h"
#include "platform/raster/sampler.h"
#include "platform/raster/span.h"
#include "platform/raster/triangle.h"
#include "platform/raster/vertex.h"

namespace raster {

struct DrawState {
  const Image* texture = nullptr;  // null draws the vertex colours alone
  Sampler sampler{};
  Blend blend{};
};

namespace detail {

struct NoTransform {
  void operator()(Color&) const {}
};

// The pixels x .. x + n - 1 of row y; attribute k at pixel x + i is at[k] + dx[k] * i.
struct Chunk {
  int x, y, n;
  const float* at;
  const float* dx;
};

inline void put(Span& s, int i, const Color& c) { s.r[i] = c.r, s.g[i] = c.g, s.b[i] = c.b, s.a[i] = c.a; }

// The vertex colours of a chunk times its texels, nearest sampled from a non-empty image, in separate
// simple loops (colours, texel indices, fetch) so that each vectorises where it can.
template <Address A>
[[gnu::always_inline]] inline void shade_nearest_texels(const Chunk& c, Span& s, const Image& tex) {
  const int n = c.n;
  for (int i = 0; i < n; ++i) {
    const float fi = float(i);
    s.r[i] = c.at[kR] + c.dx[kR] * fi, s.g[i] = c.at[kG] + c.dx[kG] * fi;
    s.b[i] = c.at[kB] + c.dx[kB] * fi, s.a[i] = c.at[kA] + c.dx[kA] * fi;
  }
  const int w = tex.width(), h = tex.height();
  int idx[kChunk];
  for (int i = 0; i < n; ++i) {
    const float fi = float(i);
    idx[i] =
        nearest_index<A>(c.at[kV] + c.dx[kV] * fi, h) * w + nearest_index<A>(c.at[kU] + c.dx[kU] * fi, w);
  }
  const Pixel* texels = tex.data();
  for (int i = 0; i < n; ++i) {
    const Pixel p = texels[idx[i]];
    s.r[i] = float(int(p & 255u)) * kInv255 * s.r[i], s.g[i] = float(int((p >> 8) & 255u)) * kInv255 * s.g[i];
    s.b[i] = float(int((p >> 16) & 255u)) * kInv255 * s.b[i], s.a[i] = float(int(p >> 24)) * kInv255 * s.a[i];
  }
}
// The same, compiled twice, the wider copy taken on machines that have its instructions (the bulk of
// turned and scaled sprites).
void shade_nearest_clamp(const Chunk& c, Span& s, const Image& tex);
void shade_nearest_wrap(const Chunk& c, Span& s, const Image& tex);
// Each copy by name, so that a machine with the wider instructions runs the plain copy too; the wider
// one only where wide_nearest_runs().
bool wide_nearest_runs();
void shade_nearest_plain(Address a, const Chunk& c, Span& s, const Image& tex);
void shade_nearest_wide(Address a, const Chunk& c, Span& s, const Image& tex);

template <bool Textured, Filter F, Address A, class Transform>
struct FixedShader {
  static constexpr bool masked = false;
  const Image* tex;
  const Transform* tf;

  // In separate simple loops (colours, texel indices, fetch) so that each vectorises where it can.
  void operator()(const Chunk& c, Span& s) const {
    const int n = c.n;
    if constexpr (Textured && F == Filter::nearest && std::is_same_v<Transform, NoTransform>) {
      if (tex->width() != 0 && tex->height() != 0) {
        if constexpr (A == Address::clamp)
          shade_nearest_clamp(c, s, *tex);
        else
          shade_nearest_wrap(c, s, *tex);
        return;
      }
    }
    for (int i = 0; i < n; ++i) {
      const float fi = float(i);
      s.r[i] = c.at[kR] + c.dx[kR] * fi, s.g[i] = c.at[kG] + c.dx[kG] * fi;
      s.b[i] = c.at[kB] + c.dx[kB] * fi, s.a[i] = c.at[kA] + c.dx[kA] * fi;
    }
    if constexpr (Textured && F == Filter::nearest) {
      const int w = tex->width(), h = tex->height();
      if (w == 0 || h == 0) {
        for (int i = 0; i < n; ++i) s.r[i] = s.g[i] = s.b[i] = s.a[i] = 0;
      } else {
        int idx[kChunk];
        for (int i = 0; i < n; ++i) {
          const float fi = float(i);
          idx[i] = nearest_index<A>(c.at[kV] + c.dx[kV] * fi, h) * w +
                   nearest_index<A>(c.at[kU] + c.dx[kU] * fi, w);
        }
        const Pixel* texels = tex->data();
        for (int i = 0; i < n; ++i) {
          const Pixel p = texels[idx[i]];
          s.r[i] = float(int(p & 255u)) * kInv255 * s.r[i],
          s.g[i] = float(int((p >> 8) & 255u)) * kInv255 * s.g[i];
          s.b[i] = float(int((p >> 16) & 255u)) * kInv255 * s.b[i],
          s.a[i] = float(int(p >> 24)) * kInv255 * s.a[i];
        }
      }
    } else if constexpr (Textured) {
      const int w = tex->width(), h = tex->height();
      if (w == 0 || h == 0) {
        for (int i = 0; i < n; ++i) s.r[i] = s.g[i] = s.b[i] = s.a[i] = 0;
      } else {
        int i00[kChunk], i10[kChunk], i01[kChunk], i11[kChunk];
        float fx[kChunk], fy[kChunk];
        for (int i = 0; i < n; ++i) {
          const float fi = float(i);
          int x0, x1, y0, y1;
          linear_indices<A>(c.at[kU] + c.dx[kU] * fi, w, x0, x1, fx[i]);
          linear_indices<A>(c.at[kV] + c.dx[kV] * fi, h, y0, y1, fy[i]);
          i00[i] = y0 * w + x0, i10[i] = y0 * w + x1, i01[i] = y1 * w + x0, i11[i] = y1 * w + x1;
        }
        const Pixel* texels = tex->data();
        for (int i = 0; i < n; ++i) {
          const Pixel p00 = texels[i00[i]], p10 = texels[i10[i]], p01 = texels[i01[i]], p11 = texels[i11[i]];
          auto mix = [&](int sh) {
            return lerp2(channel01(p00, sh), channel01(p10, sh), channel01(p01, sh), channel01(p11, sh),
                         fx[i], fy[i]);
          };
          s.r[i] = mix(0) * s.r[i], s.g[i] = mix(8) * s.g[i], s.b[i] = mix(16) * s.b[i],
          s.a[i] = mix(24) * s.a[i];
        }
      }
    }
    if constexpr (!std::is_same_v<Transform, NoTransform>) {
      for (int i = 0; i < n; ++i) {
        Color col{s.r[i], s.g[i], s.b[i], s.a[i]};
        (*tf)(col);
        put(s, i, col.clamped());
      }
    }
  }
};

// A pixel program returns a Color, or a std::optional<Color> that is empty for a discarded pixel.
template <class Program>
struct ProgramShader {
  using Result = std::remove_cvref_t<std::invoke_result_t<const Program&, const Fragment&>>;
  static_assert(std::is_same_v<Result, Color> || std::is_same_v<Result, std::optional<Color>>,
                "a pixel program returns raster::Color or std::optional<raster::Color>");
  static constexpr bool masked = std::is_same_v<Result, std::optional<Color>>;
  const Program* prog;

  void operator()(const Chunk& c, Span& s) const {
    for (int i = 0; i < c.n; ++i) {
      const float fi = float(i);
      const Fragment f{c.x + i,
                       c.y,
                       c.at[kU] + c.dx[kU] * fi,
                       c.at[kV] + c.dx[kV] * fi,
                       {c.at[kR] + c.dx[kR] * fi, c.at[kG] + c.dx[kG] * fi, c.at[kB] + c.dx[kB] * fi,
                        c.at[kA] + c.dx[kA] * fi},
                       c.at[kNx] + c.dx[kNx] * fi,
                       c.at[kNy] + c.dx[kNy] * fi};
      if constexpr (masked) {
        const std::optional<Color> out = (*prog)(f);
        s.keep[i] = out.has_value();
        put(s, i, out ? out->clamped() : Color{0, 0, 0, 0});
      } else {
        put(s, i, (*prog)(f).clamped());
      }
    }
  }
};

template <class Shader>
void draw_triangle(Target& t, const Blender& blender, const Shader& shader, const Vertex& a, const Vertex& b,
                   const Vertex& c, Span& s) {
  scan_triangle(t.clip(), a, b, c, [&](const Run& r) {
    Pixel* row = t.row(r.y);
    float at[kAttrs];
    for (int x0 = 0; x0 < r.n; x0 += kChunk) {
      const int n = std::min(kChunk, r.n - x0);
      for (int k = 0; k < kAttrs; ++k) at[k] = r.at[k] + r.dx[k] * float(x0);
      shader(Chunk{r.x + x0, r.y, n, at, r.dx}, s);
      blender.apply(row + r.x + x0, s, n, Shader::masked);
    }
  });
}

template <class Shader>
void draw_list(Target& t, const Blend& blend, const Shader& shader, std::span<const Vertex> v) {
  const Blender blender(blend);
  Span s;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3)
    draw_triangle(t, blender, shader, v[i], v[i + 1], v[i + 2], s);
}

// Triangles whose indices fall outside the vertices are skipped.
template <class Shader>
void draw_indexed_list(Target& t, const Blend& blend, const Shader& shader, std::span<const Vertex> v,
                       std::span<const std::uint16_t> idx) {
  const Blender blender(blend);
  Span s;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    draw_triangle(t, blender, shader, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], s);
  }
}

// Calls f with the fixed-function shader for the state (one instance per filter and address mode).
template <class Transform, class F>
void with_fixed_shader(const DrawState& st, const Transform& tf, F&& f) {
  const Image* tex = st.texture;
  if (!tex) return f(FixedShader<false, Filter::nearest, Address::clamp, Transform>{nullptr, &tf});
  const bool wrap = st.sampler.address == Address::wrap;
  if (st.sampler.filter == Filter::nearest) {
    if (wrap) return f(FixedShader<true, Filter::nearest, Address::wrap, Transform>{tex, &tf});
    return f(FixedShader<true, Filter::nearest, Address::clamp, Transform>{tex, &tf});
  }
  if (wrap) return f(FixedShader<true, Filter::linear, Address::wrap, Transform>{tex, &tf});
  return f(FixedShader<true, Filter::linear, Address::clamp, Transform>{tex, &tf});
}

// Rows of straight texels into the target: untinted normal or opaque draws in integer arithmetic (the
// bulk of 2-D sprite drawing), everything else through the span path. Both give the same pixels.
template <class Transform>
class TexelRows {
 public:
  TexelRows(Color tint, const Blend& blend, const Transform& tf)
      : tint_(tint),
        tf_(tf),
        blender_(blend),
        integer_(std::is_same_v<Transform, NoTransform> && tint == Color{} &&
                 (blend == Blend::normal() || blend == Blend::opaque())),
        copy_(blend == Blend::opaque()) {}

  void row(Pixel* dst, const Pixel* texels, int n) {
    if (integer_) {
      if (copy_)
        std::copy_n(texels, n, dst);
      else
        blend_texels_normal(dst, texels, n);
      return;
    }
    for (int x0 = 0; x0 < n; x0 += kChunk) {
      const int m = std::min(kChunk, n - x0);
      for (int i = 0; i < m; ++i) {
        Color c = Color::from(texels[x0 + i]) * tint_;
        if constexpr (!std::is_same_v<Transform, NoTransform>) {
          tf_(c);
          c = c.clamped();
        }
        put(s_, i, c);
      }
      blender_.apply(dst + x0, s_, m, false);
    }
  }

 private:
  Color tint_;
  const Transform& tf_;
  Blender blender_;
  bool integer_, copy_;
  Span s_;
};

inline void prefetch_row(const Pixel* p, int n) {
  const char* at = reinterpret_cast<const char*>(p);
  const char* end = reinterpret_cast<const char*>(p + n);
  for (; at < end; at += 64) __builtin_prefetch(at, 1);
  __builtin_prefetch(end - 1, 1);
}

// Pixel rectangle [c0, c1] x [r0, r1] covered by an axis-aligned quad with corners p and q (either
// order), clipped; false when empty. Same coverage as its two triangles.
inline bool covered_box(const RectI& clip, std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1,
                        std::int64_t& c0, std::int64_t& c1, std::int64_t& r0, std::int64_t& r1) {
  c0 = std::max<std::int64_t>(clip.x, first_centre_at_or_after(std::min(X0, X1)));
  c1 = std::min<std::int64_t>(clip.right() - 1, last_centre_before(std::max(X0, X1)));
  r0 = std::max<std::int64_t>(clip.y, first_centre_at_or_after(std::min(Y0, Y1)));
  r1 = std::min<std::int64_t>(clip.bottom() - 1, last_centre_before(std::max(Y0, Y1)));
  return c0 <= c1 && r0 <= r1;
}

// Image drawn with a translation only and one texel per pixel: texel rows straight into the target.
// False when the case does not apply.
// The texel rows an image drawn holds: the rows from `top` of a picture `height` rows high (the whole
// image for an ordinary draw). Pixels whose texel row is not held are left as they are.
struct HeldRows {
  const Image* image;
  int top, height;
  explicit HeldRows(const Image& whole) : image(&whole), top(0), height(whole.height()) {}
  HeldRows(const Image& rows, int first, int pictureHeight)
      : image(&rows), top(first), height(pictureHeight) {}
  bool holds(int y) const { return y >= top && y - top < image->height(); }
  const Pixel* row(int y) const { return image->row(y - top); }
};

template <class Transform>
bool blit_translated(Target& t, const Image& tex, RectF src, Vec2 p0, Vec2 p2, Color tint, Sampler smp,
                     const Blend& blend, const Transform& tf, HeldRows held) {
  std::int64_t X0, Y0, X1, Y1;
  if (!snap(p0.x, X0) || !snap(p0.y, Y0) || !snap(p2.x, X1) || !snap(p2.y, Y1)) return false;
  if (smp.filter == Filter::linear &&
      (X0 % kSub != 0 || Y0 % kSub != 0 || src.x != std::floor(src.x) || src.y != std::floor(src.y)))
    return false;
  std::int64_t c0, c1, r0, r1;
  if (!covered_box(t.clip(), X0, Y0, X1, Y1, c0, c1, r0, r1)) return true;
  // Texel of pixel px: floor(src.x + (centre(px) - X0) / 256) = px + ox.
  const std::int64_t ox = std::int64_t(std::floor(double(src.x) + double(kHalfSub - X0) / kSub));
  const std::int64_t oy = std::int64_t(std::floor(double(src.y) + double(kHalfSub - Y0) / kSub));
  if (c0 + ox < 0 || c1 + ox >= tex.width() || r0 + oy < 0 || r1 + oy >= held.height) return false;
  r0 = std::max<std::int64_t>(r0, held.top - oy);
  r1 = std::min<std::int64_t>(r1, held.top + held.image->height() - 1 - oy);
  TexelRows<Transform> rows(tint, blend, tf);
  const int n = int(c1 - c0 + 1);
  if (r0 + 1 <= r1) prefetch_row(t.row(int(r0 + 1)) + c0, n);
  for (std::int64_t y = r0; y <= r1; ++y) {
    // Rows of the target lie far apart: ask for a later one early, as the blend waits on its loads.
    if (y + 2 <= r1) prefetch_row(t.row(int(y + 2)) + c0, n);
    rows.row(t.row(int(y)) + c0, held.row(int(y + oy)) + (c0 + ox), n);
  }
  return true;
}

inline std::vector<int>& column_scratch() {
  thread_local std::vector<int> columns;
  return columns;
}

// Image scaled (or mirrored) along the axes with nearest sampling: each covered column and row looks
// up its texel once. Matches the triangle path except where a pixel centre falls exactly on a texel
// boundary, where either neighbour is as right.
template <Address A, class Transform>
void blit_scaled(Target& t, const Image& tex, RectF src, const Affine& m, std::int64_t X0, std::int64_t Y0,
                 std::int64_t X1, std::int64_t Y1, Color tint, const Blend& blend, const Transform& tf,
                 HeldRows held) {
  std::int64_t c0, c1, r0, r1;
  if (!covered_box(t.clip(), X0, Y0, X1, Y1, c0, c1, r0, r1)) return;
  const int w = tex.width(), h = held.height, n = int(c1 - c0 + 1);
  const double ox = double(X0) / kSub, oy = double(Y0) / kSub;
  std::vector<int>& cols = column_scratch();
  cols.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const double lx = (double(c0 + i) + 0.5 - ox) / m.a;
    cols[std::size_t(i)] = nearest_index<A>(float((src.x + lx) / w), w);
  }
  TexelRows<Transform> rows(tint, blend, tf);
  Pixel texels[kChunk];
  for (std::int64_t y = r0; y <= r1; ++y) {
    const double ly = (double(y) + 0.5 - oy) / m.d;
    const int texel = nearest_index<A>(float((src.y + ly) / h), h);
    if (!held.holds(texel)) continue;
    const Pixel* trow = held.row(texel);
    Pixel* dst = t.row(int(y)) + c0;
    for (int x0 = 0; x0 < n; x0 += kChunk) {
      const int k = std::min(kChunk, n - x0);
      for (int i = 0; i < k; ++i) texels[i] = trow[cols[std::size_t(x0 + i)]];
      rows.row(dst + x0, texels, k);
    }
  }
}

// The two fast paths of an image placed along the axes; false when neither applies and the image must go
// through the triangle path.
template <class Transform>
bool along_axes(Target& t, const Image& tex, RectF src, const Affine& m, Color tint, Sampler smp,
                const Blend& blend, const Transform& tf, HeldRows held) {
  const Vec2 p0 = m.apply({0, 0}), p2 = m.apply({src.w, src.h});
  if (m.is_translation() && blit_translated(t, tex, src, p0, p2, tint, smp, blend, tf, held)) return true;
  std::int64_t X0, Y0, X1, Y1;
  if (m.b == 0 && m.c == 0 && smp.filter == Filter::nearest && snap(p0.x, X0) && snap(p0.y, Y0) &&
      snap(p2.x, X1) && snap(p2.y, Y1)) {
    if (smp.address == Address::clamp)
      blit_scaled<Address::clamp>(t, tex, src, m, X0, Y0, X1, Y1, tint, blend, tf, held);
    else
      blit_scaled<Address::wrap>(t, tex, src, m, X0, Y0, X1, Y1, tint, blend, tf, held);
    return true;
  }
  return false;
}

template <class Transform>
void draw_image(Target& t, const Image& tex, RectF src, const Affine& m, Color tint, Sampler smp,
                const Blend& blend, const Transform& tf) {
  if (tex.empty() || !(src.w > 0) || !(src.h > 0) || !tint.finite()) return;
  const Vec2 p0 = m.apply({0, 0}), p1 = m.apply({src.w, 0}), p2 = m.apply({src.w, src.h}),
             p3 = m.apply({0, src.h});
  if (along_axes(t, tex, src, m, tint, smp, blend, tf, HeldRows(tex))) return;
  const float iw = 1.0f / float(tex.width()), ih = 1.0f / float(tex.height());
  const float u0 = src.x * iw, v0 = src.y * ih, u1 = (src.x + src.w) * iw, v1 = (src.y + src.h) * ih;
  const Vertex q[4] = {{p0.x, p0.y, u0, v0, tint},
                       {p1.x, p1.y, u1, v0, tint},
                       {p2.x, p2.y, u1, v1, tint},
                       {p3.x, p3.y, u0, v1, tint}};
  const Vertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
  with_fixed_shader(DrawState{&tex, smp, blend}, tf,
                    [&](const auto& shader) { draw_list(t, blend, shader, std::span<const Vertex>(tris)); });
}

}  // namespace detail

}  // namespace raster
