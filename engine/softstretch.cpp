#include "softstretch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mwt_engine::soft {

namespace {

constexpr int WeightBits = 7;
constexpr int WeightOne = 1 << WeightBits;

// One axis: the source position of each output pixel in 16.16 fixed point,
// the first pixel centre at half a step (rounded to nearest), less half a
// source pixel. Positions before the first source pixel repeat it; those
// past the last pair of source pixels take the last pixel.
void PlanAxis(StretchAxis& axis, int src, int dst, bool columns)
{
    const int step = int((uint32_t(src) << 16) / uint32_t(dst));
    const int64_t start = ((int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    axis.first.resize(dst);
    axis.second.resize(dst);
    axis.weight.resize(dst);
    for (int i = 0; i < dst; i++) {
        const int64_t fp = start + int64_t(i) * step;
        int first, second, weight;
        const int index = int(uint32_t(fp) >> 16);
        if (fp < 0) {
            first = 0, second = columns ? 1 : 0, weight = 0;
        } else if (index > src - 2) {
            // Columns read the last pair with all the weight on its second
            // pixel; rows read the last row twice. Either way: the last.
            first = columns ? src - 2 : src - 1, second = src - 1, weight = columns ? WeightOne : 0;
        } else {
            first = index, second = index + 1, weight = int(uint32_t(fp >> (16 - WeightBits)) & (WeightOne - 1));
        }
        axis.first[i] = first;
        axis.second[i] = second;
        axis.weight[i] = uint16_t(weight);
    }
}

// One source row stretched across: each channel of each output column's
// pair weighted and summed, kept at 14 bits (channel * 128): out[4 x + c].
void StretchAcross(const StretchPlan& plan, const uint32_t* row, uint16_t* out)
{
    const int32_t* first = plan.columns.first.data();
    const uint16_t* weights = plan.columnWeights.data();
    const int width = plan.dstW;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= width; x += 2) {
        const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * x));
        const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * x + 8));
        const __m128i p0 = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[x])), zero), w0);
        const __m128i p1 = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[x + 1])), zero), w1);
        // Low halves: the first pixels' parts; high halves: the second's.
        const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), sum);
    }
#endif
    for (; x < width; x++) {
        const uint32_t a = row[first[x]], b = row[plan.columns.second[x]];
        const int w = plan.columns.weight[x];
        for (int c = 0; c < 4; c++)
            out[4 * x + c] = uint16_t(((a >> (8 * c)) & 0xFF) * (WeightOne - w) + ((b >> (8 * c)) & 0xFF) * w);
    }
}

// One output row from two stretched source rows: each channel blended with
// weight w on the second, then shifted down once by both weights' 14 bits.
void BlendDown(const uint16_t* a, const uint16_t* b, int w, int width, uint32_t* out)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(int((uint32_t(w) << 16) | uint32_t(WeightOne - w)));
    auto four = [&](const uint16_t* pa, const uint16_t* pb) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb));
        const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), weights), 2 * WeightBits);
        const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), weights), 2 * WeightBits);
        return _mm_packs_epi32(lo, hi); // two pixels, a channel a lane
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i p01 = four(a + 4 * x, b + 4 * x), p23 = four(a + 4 * x + 8, b + 4 * x + 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(p01, p23));
    }
#endif
    for (; x < width; x++) {
        uint32_t p = 0;
        for (int c = 0; c < 4; c++)
            p |= uint32_t((a[4 * x + c] * (WeightOne - w) + b[4 * x + c] * w) >> (2 * WeightBits)) << (8 * c);
        out[x] = p;
    }
}

} // namespace

bool PlanStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH)
{
    if (srcW < 2 || srcH < 2 || dstW <= 0 || dstH <= 0)
        return false;
    if (plan.srcW == srcW && plan.srcH == srcH && plan.dstW == dstW && plan.dstH == dstH)
        return true;
    plan.srcW = srcW, plan.srcH = srcH, plan.dstW = dstW, plan.dstH = dstH;
    PlanAxis(plan.columns, srcW, dstW, true);
    PlanAxis(plan.rows, srcH, dstH, false);
    plan.columnWeights.resize(8 * size_t(dstW));
    for (int x = 0; x < dstW; x++)
        for (int c = 0; c < 4; c++) {
            plan.columnWeights[8 * size_t(x) + c] = uint16_t(WeightOne - plan.columns.weight[x]);
            plan.columnWeights[8 * size_t(x) + 4 + c] = plan.columns.weight[x];
        }
    return true;
}

void StretchRows(const StretchPlan& plan, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                 int rowBegin, int rowEnd)
{
    // The last two source rows stretched across, by source row; as output
    // rows go down, their source rows do too, so each is stretched once.
    thread_local std::vector<uint16_t> across[2];
    int held[2] = {-1, -1};
    int next = 0;
    auto stretched = [&](int row) -> const uint16_t* {
        for (int i = 0; i < 2; i++)
            if (held[i] == row)
                return across[i].data();
        const int i = next;
        next ^= 1;
        across[i].resize(4 * size_t(plan.dstW));
        StretchAcross(plan, src + size_t(row) * srcPitch, across[i].data());
        held[i] = row;
        return across[i].data();
    };
    for (int y = rowBegin; y < rowEnd && y < plan.dstH; y++) {
        const int upper = plan.rows.first[y], lower = plan.rows.second[y];
        const uint16_t* a = stretched(upper);
        // Kept apart from `a`: the lower row may replace the older slot only.
        if (held[next] == upper)
            next ^= 1;
        const uint16_t* b = stretched(lower);
        BlendDown(a, b, plan.rows.weight[y], plan.dstW, dst + size_t(y) * dstPitch);
    }
}

} // namespace mwt_engine::soft
