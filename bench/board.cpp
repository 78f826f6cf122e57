// The board rules on a full board: one match scan and one move search per
// iteration. Target: well under 5 microseconds each.
#include "InGame.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

E_Tile Saved[MaxBoardW][MaxBoardH];

void LayBoard(int (*code)(int x, int y))
{
    if (!hge)
        hge = hgeCreate(0x180);
    for (int x = 0; x < MaxBoardW; x++) {
        for (int y = 0; y < MaxBoardH; y++) {
            E_Tile t{};
            t.Element = code(x, y);
            t.Alpha = 1;
            Elements[x][y] = t;
        }
    }
    vFallIn = {1, 2, 3, 4, 5, 6};
    HasSelected = true;
    CheckIfValid = false;
    MatchesMade = 0;
    std::memcpy(Saved, Elements, sizeof Saved);
}

// Six colours, no line of three and no move anywhere: the move search tries
// all sixteen patterns on every cell (its worst case).
int Settled(int x, int y) { return (x + 2 * y) % 6 + 1; }

// The same board with a vertical line of four, a horizontal line of three,
// a bomb line and an ice-cube line in it.
int WithLines(int x, int y)
{
    if (x == 2 && y >= 3 && y <= 6)
        return 4;
    if (y == 8 && x >= 6 && x <= 8)
        return 5;
    if (x == 10 && y >= 1 && y <= 3)
        return 8;
    if (y == 0 && x >= 4 && x <= 6)
        return 9;
    return Settled(x, y);
}

// Rocks everywhere: no cell can move, each is passed over at once.
int AllRocks(int, int) { return 7; }

void BM_MatchScan_SettledBoard(benchmark::State& state)
{
    LayBoard(Settled);
    for (auto _ : state) {
        CheckElementBoom();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(MatchesMade);
}
BENCHMARK(BM_MatchScan_SettledBoard);

// The board is restored before each scan (the copy is part of the time).
void BM_MatchScan_BoardWithLines(benchmark::State& state)
{
    LayBoard(WithLines);
    for (auto _ : state) {
        std::memcpy(Elements, Saved, sizeof Saved);
        CheckElementBoom();
        benchmark::ClobberMemory();
    }
    state.counters["matches_per_scan"] = MatchesMade / double(state.iterations());
}
BENCHMARK(BM_MatchScan_BoardWithLines);

void BM_MoveSearch_SettledBoard(benchmark::State& state)
{
    LayBoard(Settled);
    for (auto _ : state) {
        CheckForMoves();
        benchmark::ClobberMemory();
    }
    state.counters["has_moves"] = StillHasMoves;
}
BENCHMARK(BM_MoveSearch_SettledBoard);

void BM_MoveSearch_NoMoveAnywhere(benchmark::State& state)
{
    LayBoard(AllRocks);
    for (auto _ : state) {
        CheckForMoves();
        benchmark::ClobberMemory();
    }
    state.counters["has_moves"] = StillHasMoves;
}
BENCHMARK(BM_MoveSearch_NoMoveAnywhere);

void BM_MoveSearch_BoardWithLines(benchmark::State& state)
{
    LayBoard(WithLines);
    for (auto _ : state) {
        CheckForMoves();
        benchmark::ClobberMemory();
    }
    state.counters["hint_column"] = HintX;
}
BENCHMARK(BM_MoveSearch_BoardWithLines);

} // namespace

BENCHMARK_MAIN();
