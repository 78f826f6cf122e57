#include "softstretch.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

#if defined(__x86_64__) || defined(__i386__)
// The same as the wide loops below, four and eight pixels a step where the
// processor has AVX2 (chosen at run time; the build stays baseline).

// Columns i and i + 1 stretched across: each lane's low half is one column.
__attribute__((target("avx2"))) inline __m256i TwoColumnsAvx2(const int32_t* first, const uint16_t* weights,
                                                              const uint32_t* row, int i)
{
    const __m128i pairs = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[i])),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[i + 1])));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i));
    const __m256i p = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(pairs), w);
    return _mm256_add_epi16(p, _mm256_srli_si256(p, 8));
}

__attribute__((target("avx2"))) int StretchAcrossAvx2(const int32_t* first, const uint16_t* weights, int width,
                                                      const uint32_t* row, uint16_t* out)
{
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        // Columns x, x + 2 | x + 1, x + 3, put in order.
        const __m256i r =
            _mm256_unpacklo_epi64(TwoColumnsAvx2(first, weights, row, x), TwoColumnsAvx2(first, weights, row, x + 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), _mm256_permute4x64_epi64(r, 0xD8));
    }
    return x;
}

// Four pixels blended down: pixels 0, 1 | 2, 3, a channel a 16-bit lane.
__attribute__((target("avx2"))) inline __m256i FourDownAvx2(const uint16_t* a, const uint16_t* b, __m256i weights)
{
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(va, vb), weights), 2 * WeightBits);
    const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(va, vb), weights), 2 * WeightBits);
    return _mm256_packs_epi32(lo, hi);
}

__attribute__((target("avx2"))) int BlendDownAvx2(const uint16_t* a, const uint16_t* b, int w, int width, uint32_t* out)
{
    const __m256i weights = _mm256_set1_epi32(int((uint32_t(w) << 16) | uint32_t(WeightOne - w)));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i bytes = _mm256_packus_epi16(FourDownAvx2(a + 4 * x, b + 4 * x, weights),
                                                  FourDownAvx2(a + 4 * x + 16, b + 4 * x + 16, weights));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute4x64_epi64(bytes, 0xD8));
    }
    return x;
}

std::atomic<bool> avx2Allowed{true};

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && avx2Allowed.load(std::memory_order_relaxed);
}
#endif

// One source row stretched across: each channel of each output column's
// pair weighted and summed, kept at 14 bits (channel * 128): out[4 x + c].
void StretchAcross(const StretchPlan& plan, const uint32_t* row, uint16_t* out)
{
    const int32_t* first = plan.columns.first.data();
    const uint16_t* weights = plan.columnWeights.data();
    const int width = plan.dstW;
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HasAvx2())
        x = StretchAcrossAvx2(first, weights, width, row, out);
#endif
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
#if defined(__x86_64__) || defined(__i386__)
    if (HasAvx2())
        x = BlendDownAvx2(a, b, w, width, out);
#endif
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

void StretchWithAvx2(bool allowed)
{
#if defined(__x86_64__) || defined(__i386__)
    avx2Allowed.store(allowed);
#else
    (void)allowed;
#endif
}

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

void StretchRows(const StretchPlan& plan, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int rowBegin,
                 int rowEnd)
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
