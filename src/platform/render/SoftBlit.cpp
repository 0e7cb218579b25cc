#include "platform/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace simmer::soft {

namespace {

// Corners beyond this many pixels are refused: nothing on a screen is drawn that far out.
constexpr float Limit = 1.0e6f;

std::uint32_t Pack(Rgba8 c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

std::uint32_t* Row(const Plane& p, int y) {
    return p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
}

const std::uint32_t* Row(const ConstPlane& p, int y) {
    return p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
}

std::uint32_t OverOrKeep(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    return a == 255 ? src : a == 0 ? dst : Over(src, dst);
}

#if defined(__SSE2__)
// Sixteen-bit lanes of two pixels: B G R A B G R A. Alpha lanes are 3 and 7.
const __m128i AlphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);

// round(t / 255) in each sixteen-bit lane, t <= 255 * 255.
inline __m128i Div255x8(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels of `s` (alpha lanes read as the pixel's alpha) over two of `d`, widened to lanes.
inline __m128i OverLanes(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The result's alpha is a + dst alpha * (1 - a): the source's alpha lane counts as 255.
    s = _mm_or_si128(s, AlphaLanes);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
}
#endif

void OverRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(sp, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = OverLanes(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = OverLanes(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        d[i] = OverOrKeep(s[i], d[i]);
    }
}

// One colour over a row: `pre` holds each channel times the colour's alpha.
void FillOverRow(std::uint32_t* d, int n, Rgba8 c) {
    int i = 0;
#if defined(__SSE2__)
    const std::uint32_t a = c.a, keep = 255 - a;
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [a](std::uint32_t v) { return static_cast<short>(v * a); };
    const __m128i pre =
        _mm_set_epi16(lane(255), lane(c.r), lane(c.g), lane(c.b), lane(255), lane(c.r), lane(c.g), lane(c.b));
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    for (; i + 4 <= n; i += 4) {
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = Div255x8(_mm_add_epi16(pre, _mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), k)));
        const __m128i hi = Div255x8(_mm_add_epi16(pre, _mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), k)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    const std::uint32_t src = Pack(c);
    for (; i < n; ++i) {
        d[i] = Over(src, d[i]);
    }
}

// Texels tinted by `tint` put on a row: written as they are, or blended over it. Four at a time,
// tinted and blended lane by lane with the one-pixel formulas' very roundings; blending a texel of
// no alpha leaves the pixel as it was, so groups of four such texels are passed over.
void PutRow(std::uint32_t* d, const std::uint32_t* s, int n, Rgba8 tint, Blend blend) {
    if (tint.IsWhite()) {
        if (blend == Blend::Replace) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof *d);
        } else {
            OverRow(d, s, n);
        }
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i t = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (blend == Blend::Over && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphas), zero)) == 0xFFFF) {
            continue;
        }
        const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), t));
        const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), t));
        if (blend == Blend::Replace) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(d + i),
            _mm_packus_epi16(OverLanes(lo, _mm_unpacklo_epi8(dp, zero)), OverLanes(hi, _mm_unpackhi_epi8(dp, zero))));
    }
#endif
    for (; i < n; ++i) {
        if (blend == Blend::Replace) {
            d[i] = Tinted(s[i], tint);
        } else if ((s[i] >> 24) != 0) {
            d[i] = OverOrKeep(Tinted(s[i], tint), d[i]);
        }
    }
}

#if defined(__SSE2__)
// std::clamp(v, 0, hi) in each lane.
inline __m128i ClampLanes(__m128i v, int hi) {
    v = _mm_and_si128(v, _mm_cmpgt_epi32(v, _mm_setzero_si128()));
    const __m128i top = _mm_set1_epi32(hi), over = _mm_cmpgt_epi32(v, top);
    return _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, v));
}
#endif

}  // namespace

void Fill(const Plane& target, const PixelRect& rect, Rgba8 color, Blend blend, const PixelRect& clip) {
    const PixelRect r = rect.Intersect(clip).Intersect(target.Bounds());
    if (r.Empty() || (blend == Blend::Over && color.a == 0)) {
        return;
    }
    const int n = r.x1 - r.x0;
    if (blend == Blend::Replace || color.a == 255) {
        const std::uint32_t packed = Pack(color);
        for (int y = r.y0; y < r.y1; ++y) {
            std::fill_n(Row(target, y) + r.x0, n, packed);
        }
        return;
    }
    for (int y = r.y0; y < r.y1; ++y) {
        FillOverRow(Row(target, y) + r.x0, n, color);
    }
}

void Copy(const Plane& target, int x, int y, const ConstPlane& source, const PixelRect& src, Rgba8 tint, Blend blend,
          const PixelRect& clip) {
    const PixelRect from = src.Intersect({0, 0, source.width, source.height});
    // Where the whole source rectangle would land, cut to what exists, the clip and the target.
    const PixelRect to =
        PixelRect{x + from.x0 - src.x0, y + from.y0 - src.y0, x + from.x1 - src.x0, y + from.y1 - src.y0}
            .Intersect(clip)
            .Intersect(target.Bounds());
    if (to.Empty() || (blend == Blend::Over && tint.a == 0)) {
        return;
    }
    const int n = to.x1 - to.x0;
    const int sx = to.x0 - x + src.x0, sy = to.y0 - y + src.y0;
    for (int row = 0; row < to.y1 - to.y0; ++row) {
        int lo = 0, hi = n;
        // Blended, texels of no alpha leave the pixels as they are.
        if (blend == Blend::Over && source.spans != nullptr) {
            const std::uint32_t span = source.spans[sy + row];
            lo = std::max(lo, static_cast<int>(span & 0xFFFFu) - sx);
            hi = std::min(hi, static_cast<int>(span >> 16) - sx);
        }
        if (lo < hi) {
            PutRow(Row(target, to.y0 + row) + to.x0 + lo, Row(source, sy + row) + sx + lo, hi - lo, tint, blend);
        }
    }
}

std::vector<std::uint32_t> VisibleSpans(const ConstPlane& picture) {
    std::vector<std::uint32_t> spans(static_cast<std::size_t>(std::max(picture.height, 0)), 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = Row(picture, y);
        int lo = 0, hi = picture.width;
        while (lo < hi && (row[lo] >> 24) == 0) {
            ++lo;
        }
        while (hi > lo && (row[hi - 1] >> 24) == 0) {
            --hi;
        }
        spans[static_cast<std::size_t>(y)] =
            lo < hi ? static_cast<std::uint32_t>(hi) << 16 | static_cast<std::uint32_t>(lo) : 0;
    }
    return spans;
}

namespace {

// Where one output column or row falls in the source: the two texels either side of its centre and
// the weight of the second, in 1/256.
struct Tap {
    int first = 0, second = 0;
    std::uint32_t weight = 0;
};

Tap TapAt(int p, int d0, int s0, double scale, int lo, int hi) {
    const double at = s0 + (p - d0 + 0.5) * scale - 0.5;
    const double clamped = std::clamp(at, static_cast<double>(lo), static_cast<double>(hi - 1));
    Tap tap;
    tap.first = static_cast<int>(clamped);
    tap.second = std::min(tap.first + 1, hi - 1);
    tap.weight = static_cast<std::uint32_t>((clamped - tap.first) * 256.0 + 0.5);
    if (tap.weight == 256) {
        tap.first = tap.second;
        tap.weight = 0;
    }
    return tap;
}

// a + (b - a) * w / 256 in each byte of two pixels, two channels a multiplication.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t keep = 256 - w;
    const std::uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    return alphaGreen << 8 | redBlue;
}

#if defined(__SSE2__)
// a + (b - a) * w / 256 in each sixteen-bit lane, rounded as Lerp rounds; w at most 256. Each lane
// stays within 255 * 256 + 128: none carries.
inline __m128i MixLanes(__m128i a, __m128i b, __m128i w) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w)), _mm_set1_epi16(128)), 8);
}
#endif

// Each column's weight in the four lanes of its pixel, for MixAcross.
void WeightLanes(const Tap* columns, int n, std::uint16_t* lanes) {
    for (int i = 0; i < n; ++i) {
        const auto w = static_cast<std::uint16_t>(columns[i].weight);
        lanes[4 * i] = lanes[4 * i + 1] = lanes[4 * i + 2] = lanes[4 * i + 3] = w;
    }
}

// One source row mixed between each column's two texels, as Lerp gives it; `lanes` from WeightLanes.
void MixAcross(std::uint32_t* out, const std::uint32_t* texels, const Tap* columns,
               [[maybe_unused]] const std::uint16_t* lanes, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const Tap* c = columns + i;
        const __m128i a = _mm_set_epi32(static_cast<int>(texels[c[3].first]), static_cast<int>(texels[c[2].first]),
                                        static_cast<int>(texels[c[1].first]), static_cast<int>(texels[c[0].first]));
        const __m128i b = _mm_set_epi32(static_cast<int>(texels[c[3].second]), static_cast<int>(texels[c[2].second]),
                                        static_cast<int>(texels[c[1].second]), static_cast<int>(texels[c[0].second]));
        const __m128i wLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * i));
        const __m128i wHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * i + 8));
        const __m128i lo = MixLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wLo);
        const __m128i hi = MixLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        out[i] = Lerp(texels[columns[i].first], texels[columns[i].second], columns[i].weight);
    }
}

// out = a + (b - a) * w / 256 for each pixel of two rows, as Lerp gives it.
void MixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = MixLanes(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), weight);
        const __m128i hi = MixLanes(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), weight);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        out[i] = Lerp(a[i], b[i], w);
    }
}

}  // namespace

void CopyScaled(const Plane& target, const PixelRect& dst, const ConstPlane& source, const PixelRect& src, Rgba8 tint,
                Blend blend, const PixelRect& clip) {
    const PixelRect from = src.Intersect({0, 0, source.width, source.height});
    const PixelRect to = dst.Intersect(clip).Intersect(target.Bounds());
    if (to.Empty() || from.Empty() || dst.Empty() || (blend == Blend::Over && tint.a == 0)) {
        return;
    }
    // Each pixel's taps come from its own position, not from where the clip starts.
    const double scaleX = static_cast<double>(src.x1 - src.x0) / (dst.x1 - dst.x0);
    const double scaleY = static_cast<double>(src.y1 - src.y0) / (dst.y1 - dst.y0);
    constexpr int Chunk = 256;
    Tap columns[Chunk];
    std::uint16_t weights[Chunk * 4];
    // A source row mixed across, column by column, serves every output row that reads it: each
    // output row mixes the two it falls between.
    std::uint32_t lines[2][Chunk];
    std::uint32_t mixed[Chunk];
    for (int left = to.x0; left < to.x1; left += Chunk) {
        const int right = std::min(left + Chunk, to.x1), n = right - left;
        for (int x = left; x < right; ++x) {
            columns[x - left] = TapAt(x, dst.x0, src.x0, scaleX, from.x0, from.x1);
        }
        WeightLanes(columns, n, weights);
        int lineRow[2] = {-1, -1};
        // The source row `y` mixed across, in a line that does not hold the row `keep`.
        const auto line = [&](int y, int keep) -> const std::uint32_t* {
            for (int k = 0; k < 2; ++k) {
                if (lineRow[k] == y) {
                    return lines[k];
                }
            }
            const int k = lineRow[0] == keep ? 1 : 0;
            MixAcross(lines[k], Row(source, y), columns, weights, n);
            lineRow[k] = y;
            return lines[k];
        };
        for (int y = to.y0; y < to.y1; ++y) {
            const Tap row = TapAt(y, dst.y0, src.y0, scaleY, from.y0, from.y1);
            const std::uint32_t* upper = line(row.first, row.second);
            const std::uint32_t* texels = upper;
            // Mixed with a weight of nothing, the lower row leaves the upper one as it is.
            if (row.weight != 0) {
                MixRows(mixed, upper, line(row.second, row.first), n, row.weight);
                texels = mixed;
            }
            PutRow(Row(target, y) + left, texels, n, tint, blend);
        }
    }
}

void DrawParallelogram(const Plane& target, const Parallelogram& shape, const ConstPlane& source, Rgba8 tint,
                       const PixelRect& clip) {
    const float det = shape.e1x * shape.e2y - shape.e1y * shape.e2x;
    if (!(std::fabs(det) > 1e-6f) || source.width <= 0 || source.height <= 0 || tint.a == 0) {
        return;
    }
    float x0 = shape.px, y0 = shape.py, x1 = x0, y1 = y0;
    const float xs[3] = {shape.px + shape.e1x, shape.px + shape.e1x + shape.e2x, shape.px + shape.e2x};
    const float ys[3] = {shape.py + shape.e1y, shape.py + shape.e1y + shape.e2y, shape.py + shape.e2y};
    for (int i = 0; i < 3; ++i) {
        x0 = std::min(x0, xs[i]);
        y0 = std::min(y0, ys[i]);
        x1 = std::max(x1, xs[i]);
        y1 = std::max(y1, ys[i]);
    }
    if (!(x0 > -Limit && y0 > -Limit && x1 < Limit && y1 < Limit)) {
        return;
    }
    const PixelRect box = PixelRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                    static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))}
                              .Intersect(clip)
                              .Intersect(target.Bounds());
    if (box.Empty()) {
        return;
    }
    // Each pixel centre goes back to (s, t) in the unit square, then to the nearest texel.
    const float dsdx = shape.e2y / det, dtdx = -shape.e1y / det;
    const float sdy = -shape.e2x / det, tdy = shape.e1x / det;
    const int tw = source.width, th = source.height;
    const float u0 = shape.u0 * static_cast<float>(tw), du = (shape.u1 - shape.u0) * static_cast<float>(tw);
    const float w0 = shape.v0 * static_cast<float>(th), dw = (shape.v1 - shape.v0) * static_cast<float>(th);
    constexpr int Chunk = 256;
    std::uint32_t texels[Chunk];
    // The pixels where 0 <= a + b x < 1, widened by one: the test per pixel decides.
    const auto span = [](float a, float b, int& lo, int& hi) {
        if (std::fabs(b) < 1e-9f) {
            if (a < 0.0f || a >= 1.0f) {
                hi = lo;
            }
            return;
        }
        const float at0 = -a / b, at1 = (1.0f - a) / b;
        const float from = std::min(at0, at1), to = std::max(at0, at1);
        lo = std::max(lo, static_cast<int>(std::max(from, -Limit)) - 1);
        hi = std::min(hi, static_cast<int>(std::min(to, Limit)) + 2);
    };
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - shape.py;
        const float sRow = dy * sdy - (shape.px - 0.5f) * dsdx, tRow = dy * tdy - (shape.px - 0.5f) * dtdx;
        int lo = box.x0, hi = box.x1;
        span(sRow, dsdx, lo, hi);
        span(tRow, dtdx, lo, hi);
        // The pixels inside form one run along the row: trimmed at both ends by the same test a
        // pixel would get, the run needs no test per pixel.
        const auto inside = [&](int x) {
            const float fx = static_cast<float>(x);
            const float s = sRow + fx * dsdx, t = tRow + fx * dtdx;
            return s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f;
        };
        while (lo < hi && !inside(lo)) {
            ++lo;
        }
        while (hi > lo && !inside(hi - 1)) {
            --hi;
        }
        // The texels first, then blended a run at a time.
        std::uint32_t* row = Row(target, y);
        for (int left = lo; left < hi; left += Chunk) {
            const int right = std::min(left + Chunk, hi);
            int x = left;
#if defined(__SSE2__)
            // Four centres at a time, each lane the very arithmetic of the one-pixel loop below.
            for (; x + 4 <= right; x += 4) {
                const __m128 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0)));
                const __m128 s = _mm_add_ps(_mm_set1_ps(sRow), _mm_mul_ps(fx, _mm_set1_ps(dsdx)));
                const __m128 t = _mm_add_ps(_mm_set1_ps(tRow), _mm_mul_ps(fx, _mm_set1_ps(dtdx)));
                alignas(16) std::int32_t tx[4], ty[4];
                _mm_store_si128(
                    reinterpret_cast<__m128i*>(tx),
                    ClampLanes(_mm_cvttps_epi32(_mm_add_ps(_mm_set1_ps(u0), _mm_mul_ps(s, _mm_set1_ps(du)))), tw - 1));
                _mm_store_si128(
                    reinterpret_cast<__m128i*>(ty),
                    ClampLanes(_mm_cvttps_epi32(_mm_add_ps(_mm_set1_ps(w0), _mm_mul_ps(t, _mm_set1_ps(dw)))), th - 1));
                for (int k = 0; k < 4; ++k) {
                    texels[x - left + k] = Row(source, ty[k])[tx[k]];
                }
            }
#endif
            for (; x < right; ++x) {
                const float fx = static_cast<float>(x);
                const float s = sRow + fx * dsdx, t = tRow + fx * dtdx;
                const int tx = std::clamp(static_cast<int>(u0 + s * du), 0, tw - 1);
                const int ty = std::clamp(static_cast<int>(w0 + t * dw), 0, th - 1);
                texels[x - left] = Row(source, ty)[tx];
            }
            PutRow(row + left, texels, right - left, tint, Blend::Over);
        }
    }
}

namespace {

// Positions in 1/256 pixel: edge tests in whole numbers are exact, so neighbouring triangles agree
// on every pixel centre along the edge they share.
constexpr int SubBits = 8;
constexpr std::int64_t SubOne = std::int64_t{1} << SubBits;

struct FixedPoint {
    std::int64_t x = 0, y = 0;
};

FixedPoint ToFixed(float x, float y) {
    return {std::llround(static_cast<double>(std::clamp(x, -Limit, Limit)) * SubOne),
            std::llround(static_cast<double>(std::clamp(y, -Limit, Limit)) * SubOne)};
}

// Twice the signed area of (a, b, p): positive on the inner side of a -> b.
std::int64_t Edge(const FixedPoint& a, const FixedPoint& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Centres exactly on an edge belong to the triangle that runs the edge one way and not to the
// one that runs it the other way.
bool OwnsEdgeCentres(const FixedPoint& a, const FixedPoint& b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy > 0 || (dy == 0 && dx > 0);
}

// A value that varies linearly over a triangle, at pixel centre (x, y): x * dx + y * dy + at0.
// Worked out from the pixel's own position, it does not depend on where a row starts.
struct Gradient {
    double dx = 0, dy = 0, at0 = 0;
    float RowAt(int y) const { return static_cast<float>(at0 + dy * y); }
};

// The columns of one edge's inner side, row after row: the pixel centres i columns right of the
// box's first where w + step * i >= bias, w growing by `rowStep` a row. Kept as an exact quotient
// and remainder that each row moves by a constant, so a row needs no division, and every row gets
// the very columns dividing afresh would give.
class EdgeWalk {
public:
    EdgeWalk(std::int64_t w, std::int64_t step, std::int64_t rowStep, std::int64_t bias)
        : _rising(step > 0), _divisor(step > 0 ? step : -step) {
        // step * i >= need, need = bias - w. With m = -need: rising, i >= -m / step, so the
        // first column is -floor(m / step); falling, i <= m / |step|, so the last is floor(m / |step|).
        const std::int64_t m = w - bias;
        if (_divisor == 0) {
            _remainder = m;  // the row is inside while m >= 0
            _rowRemainder = rowStep;
            return;
        }
        Split(m, _quotient, _remainder);
        Split(rowStep, _rowQuotient, _rowRemainder);
    }

    // Narrows [lo, hi) to this edge's columns on the current row; `first` is the box's first column.
    void Narrow(std::int64_t first, std::int64_t& lo, std::int64_t& hi) const {
        if (_divisor == 0) {
            if (_remainder < 0) {
                hi = lo;
            }
        } else if (_rising) {
            lo = std::max(lo, first - _quotient);
        } else {
            hi = std::min(hi, first + _quotient + 1);
        }
    }

    void NextRow() {
        if (_divisor == 0) {
            _remainder += _rowRemainder;
            return;
        }
        _quotient += _rowQuotient;
        _remainder += _rowRemainder;
        if (_remainder >= _divisor) {
            _remainder -= _divisor;
            ++_quotient;
        }
    }

private:
    // n = q * divisor + r with 0 <= r < divisor.
    void Split(std::int64_t n, std::int64_t& q, std::int64_t& r) const {
        q = n / _divisor;
        r = n % _divisor;
        if (r < 0) {
            r += _divisor;
            --q;
        }
    }

    bool _rising = false;
    std::int64_t _divisor = 0;
    std::int64_t _quotient = 0, _remainder = 0;
    std::int64_t _rowQuotient = 0, _rowRemainder = 0;
};

// Runs `shade(row, x0, x1, y)` over the pixel centres inside the triangle (a, b, c), a row span at
// a time, after `setup(gradient)` has been given the function that turns three vertex values into
// their gradient. Centres on an edge shared with a neighbour go to exactly one of the two.
template <typename Setup, typename Shade>
void Rasterise(const Plane& target, const PixelRect& clip, const float (&xy)[3][2], Setup&& setup, Shade&& shade) {
    for (const auto& p : xy) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
            return;
        }
    }
    FixedPoint a = ToFixed(xy[0][0], xy[0][1]), b = ToFixed(xy[1][0], xy[1][1]), c = ToFixed(xy[2][0], xy[2][1]);
    std::int64_t area = Edge(a, b, c.x, c.y);
    if (area == 0) {
        return;
    }
    // Vertex order as given, for the values; the walk needs the triangle turning one way.
    int order[3] = {0, 1, 2};
    if (area < 0) {
        std::swap(b, c);
        std::swap(order[1], order[2]);
        area = -area;
    }
    const auto floorPixel = [](std::int64_t v) { return static_cast<int>(v >> SubBits); };
    const PixelRect box =
        PixelRect{floorPixel(std::min({a.x, b.x, c.x})), floorPixel(std::min({a.y, b.y, c.y})),
                  floorPixel(std::max({a.x, b.x, c.x})) + 1, floorPixel(std::max({a.y, b.y, c.y})) + 1}
            .Intersect(clip)
            .Intersect(target.Bounds());
    if (box.Empty()) {
        return;
    }
    const double sub = static_cast<double>(SubOne), inverseArea = 1.0 / static_cast<double>(area);
    // The weight of each vertex at a point is the edge function of the opposite edge over the area.
    const auto weight = [&](const FixedPoint& p, const FixedPoint& q) {
        const double ex = static_cast<double>(q.x - p.x), ey = static_cast<double>(q.y - p.y);
        // Edge(p, q, x, y) = ex * (y - p.y) - ey * (x - p.x), x and y in subpixels
        return Gradient{-ey * sub, ex * sub, -ex * static_cast<double>(p.y) + ey * static_cast<double>(p.x)};
    };
    const Gradient wa = weight(b, c), wb = weight(c, a), wc = weight(a, b);
    // Values given for the vertices in their original order.
    setup([&](double v0, double v1, double v2) {
        const double values[3] = {v0, v1, v2};
        const double ka = values[order[0]], kb = values[order[1]], kc = values[order[2]];
        Gradient g;
        g.dx = (ka * wa.dx + kb * wb.dx + kc * wc.dx) * inverseArea;
        g.dy = (ka * wa.dy + kb * wb.dy + kc * wc.dy) * inverseArea;
        // at0 is the value at subpixel (0, 0); centres sit half a pixel in.
        g.at0 = (ka * wa.at0 + kb * wb.at0 + kc * wc.at0) * inverseArea + 0.5 * (g.dx + g.dy);
        return g;
    });
    const std::int64_t biasA = OwnsEdgeCentres(b, c) ? 0 : 1, biasB = OwnsEdgeCentres(c, a) ? 0 : 1,
                       biasC = OwnsEdgeCentres(a, b) ? 0 : 1;
    const std::int64_t py = box.y0 * SubOne + SubOne / 2, px = box.x0 * SubOne + SubOne / 2;
    EdgeWalk edges[3] = {
        EdgeWalk(Edge(b, c, px, py), -(c.y - b.y) * SubOne, (c.x - b.x) * SubOne, biasA),
        EdgeWalk(Edge(c, a, px, py), -(a.y - c.y) * SubOne, (a.x - c.x) * SubOne, biasB),
        EdgeWalk(Edge(a, b, px, py), -(b.y - a.y) * SubOne, (b.x - a.x) * SubOne, biasC),
    };
    for (int y = box.y0; y < box.y1; ++y) {
        std::int64_t lo = box.x0, hi = box.x1;
        for (EdgeWalk& edge : edges) {
            edge.Narrow(box.x0, lo, hi);
            edge.NextRow();
        }
        if (lo < hi) {
            shade(Row(target, y), static_cast<int>(lo), static_cast<int>(hi), y);
        }
    }
}

// The gradients of alpha, red, green and blue over a triangle, in that order.
template <typename MakeGradient>
void ColourGradients(MakeGradient&& gradient, Rgba8 a, Rgba8 b, Rgba8 c, Gradient (&out)[4]) {
    out[0] = gradient(a.a, b.a, c.a);
    out[1] = gradient(a.r, b.r, c.r);
    out[2] = gradient(a.g, b.g, c.g);
    out[3] = gradient(a.b, b.b, c.b);
}

std::uint32_t ToChannel(float v) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255));
}

void DrawTriangle(const Plane& target, const ColorVertex& va, const ColorVertex& vb, const ColorVertex& vc,
                  const PixelRect& clip) {
    const float xy[3][2] = {{va.x, va.y}, {vb.x, vb.y}, {vc.x, vc.y}};
    const bool flat = Pack(va.color) == Pack(vb.color) && Pack(va.color) == Pack(vc.color);
    const std::uint32_t flatColour = Pack(va.color);
    Gradient channels[4];
    const auto setup = [&](auto&& gradient) {
        if (!flat) {
            ColourGradients(gradient, va.color, vb.color, vc.color, channels);
        }
    };
    Rasterise(target, clip, xy, setup, [&](std::uint32_t* row, int lo, int hi, int y) {
        if (flat) {
            // Row fills give the very pixels blending one at a time gives.
            if (va.color.a == 255) {
                std::fill_n(row + lo, hi - lo, flatColour);
            } else if (va.color.a != 0) {
                FillOverRow(row + lo, hi - lo, va.color);
            }
            return;
        }
        float at[4], dx[4];
        for (int k = 0; k < 4; ++k) {
            at[k] = channels[k].RowAt(y);
            dx[k] = static_cast<float>(channels[k].dx);
        }
        for (int x = lo; x < hi; ++x) {
            const float fx = static_cast<float>(x);
            const std::uint32_t colour = ToChannel(at[0] + fx * dx[0]) << 24 | ToChannel(at[1] + fx * dx[1]) << 16 |
                                         ToChannel(at[2] + fx * dx[2]) << 8 | ToChannel(at[3] + fx * dx[3]);
            row[x] = OverOrKeep(colour, row[x]);
        }
    });
}

void DrawTexturedTriangle(const Plane& target, const TexturedVertex* v, const ConstPlane& texture,
                          const PixelRect& clip) {
    const float xy[3][2] = {{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}};
    const bool white = v[0].color.IsWhite() && v[1].color.IsWhite() && v[2].color.IsWhite();
    const bool flat = Pack(v[0].color) == Pack(v[1].color) && Pack(v[0].color) == Pack(v[2].color);
    Gradient u, w, channels[4];
    const auto setup = [&](auto&& gradient) {
        const double tw = texture.width, th = texture.height;
        u = gradient(v[0].u * tw, v[1].u * tw, v[2].u * tw);
        w = gradient(v[0].v * th, v[1].v * th, v[2].v * th);
        if (!flat) {
            ColourGradients(gradient, v[0].color, v[1].color, v[2].color, channels);
        }
    };
    Rasterise(target, clip, xy, setup, [&](std::uint32_t* row, int lo, int hi, int y) {
        const float uRow = u.RowAt(y), wRow = w.RowAt(y), du = static_cast<float>(u.dx), dw = static_cast<float>(w.dx);
        float at[4] = {}, dx[4] = {};
        for (int k = 0; k < 4 && !flat; ++k) {
            at[k] = channels[k].RowAt(y);
            dx[k] = static_cast<float>(channels[k].dx);
        }
        for (int x = lo; x < hi; ++x) {
            const float fx = static_cast<float>(x);
            // The nearest texel to where the pixel centre falls.
            const int tx = std::clamp(static_cast<int>(std::floor(uRow + fx * du)), 0, texture.width - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(wRow + fx * dw)), 0, texture.height - 1);
            std::uint32_t texel = Row(texture, ty)[tx];
            if ((texel >> 24) == 0) {
                continue;
            }
            if (!white) {
                const Rgba8 tint = flat ? v[0].color
                                        : Rgba8{static_cast<std::uint8_t>(ToChannel(at[1] + fx * dx[1])),
                                                static_cast<std::uint8_t>(ToChannel(at[2] + fx * dx[2])),
                                                static_cast<std::uint8_t>(ToChannel(at[3] + fx * dx[3])),
                                                static_cast<std::uint8_t>(ToChannel(at[0] + fx * dx[0]))};
                texel = Tinted(texel, tint);
            }
            row[x] = OverOrKeep(texel, row[x]);
        }
    });
}

}  // namespace

void DrawTriangles(const Plane& target, const ColorVertex* vertices, int count, const PixelRect& clip) {
    // A band of a redrawn area meets few of a shape's triangles: the rest are passed over before
    // any set-up. A pixel of margin keeps the test on the safe side of the rounding to subpixels
    // (a corner beyond the limit is clamped to a point just as far outside).
    const float left = static_cast<float>(clip.x0) - 1.0f, right = static_cast<float>(clip.x1) + 1.0f;
    const float top = static_cast<float>(clip.y0) - 1.0f, bottom = static_cast<float>(clip.y1) + 1.0f;
    for (int i = 0; i + 3 <= count; i += 3) {
        const ColorVertex &a = vertices[i], &b = vertices[i + 1], &c = vertices[i + 2];
        if ((a.x < left && b.x < left && c.x < left) || (a.x >= right && b.x >= right && c.x >= right) ||
            (a.y < top && b.y < top && c.y < top) || (a.y >= bottom && b.y >= bottom && c.y >= bottom)) {
            continue;
        }
        DrawTriangle(target, a, b, c, clip);
    }
}

void DrawTexturedTriangles(const Plane& target, const TexturedVertex* vertices, int count, const ConstPlane& texture,
                           const PixelRect& clip) {
    if (texture.width <= 0 || texture.height <= 0) {
        return;
    }
    for (int i = 0; i + 3 <= count; i += 3) {
        DrawTexturedTriangle(target, vertices + i, texture, clip);
    }
}

}  // namespace simmer::soft
