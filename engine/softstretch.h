// Private: the software path's own linear stretch of the frame to the output
// (full screen on a desktop larger than the logical screen).
//
// It gives exactly the pixels SDL's linear surface stretch gives on x86-64
// (16.16 fixed-point source positions whose first pixel centre rounds as
// SDL's does, 7-bit weights, the vertical blend kept at 14 bits and one
// shift at the end, edge pixels repeated), so the picture a player sees is
// the same, at a fraction of the cost: the source positions and weights are
// worked out once per size, each source row is stretched across once (kept
// at 14 bits, so the sum is exactly SDL's, which blends down first) and
// then blended with its neighbour for every output row between them, and
// the rows are drawn straight into the window's surface with no second
// copy.
#pragma once

#include <cstdint>
#include <vector>

namespace mwt_engine::soft {

// Where each output column (or row) reads: the source index of its left
// (upper) neighbour, the one after it, and the weight of that second one
// (0..128).
struct StretchAxis {
    std::vector<int32_t> first, second;
    std::vector<uint16_t> weight;
};

struct StretchPlan {
    int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
    StretchAxis columns, rows;
    // Per output column, the weights of its pair's two pixels, as eight
    // 16-bit lanes: four times the first's, four times the second's.
    std::vector<uint16_t> columnWeights;
};

// Works out the plan for a stretch of srcW x srcH pixels onto dstW x dstH;
// false when either source side is below 2 pixels or a size is not positive
// (no stretch is drawn then).
bool PlanStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH);

// Output rows [rowBegin, rowEnd) of the stretch; pitches in pixels. The four
// bytes of a pixel are blended alike, whatever their order.
void StretchRows(const StretchPlan& plan, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int rowBegin,
                 int rowEnd);

// Where the processor has AVX2 the stretch uses it (allowed by default);
// not allowed, it takes the baseline loops. The pixels are the same either
// way: tests hold the two to that.
void StretchWithAvx2(bool allowed);

} // namespace mwt_engine::soft
