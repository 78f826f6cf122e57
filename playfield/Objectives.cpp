// Objectives and level outcome: once per unpaused frame the running level is
// tested against its objective. A met goal starts the winning fade, a run-out
// clock loses the level, the arcade raises its level and the puzzle chain
// moves to its next board.
#include "InGame.h"
#include "GameMode.h"
#include "GameFlow.h"

#include <string>

namespace {

// Time left: the clock has not run out, or the level has no time limit.
bool TimeLeft() { return RemainingTime > 0 || !Timed; }

void Win() { SetFadeOut = true; }

void Lose()
{
    DisplayCentralTxt(LngText(GameStrings, "GameOver_Time"));
    Defeat = true;
}

// The win test first, then the time-out test, in the same call.
void TestGoal(bool goalMet)
{
    if (TimeLeft() && goalMet)
        Win();
    if (RemainingTime <= 0 && Timed && !Defeat)
        Lose();
}

void ArcadeLevelUp()
{
    if (MatchesMade >= TargetMatches && RemainingTime > 0) {
        MultiLevelMap_CurrentLevel += 1;
        const int L = MultiLevelMap_CurrentLevel;
        RemainingTime = float(L - 1) * GM_TimeMultiplier + GM_RemainingTime;
        MatchesMade = 0;
        TargetMatches = float((L - 1) * GM_TargetAmountMultiplier + GM_TargetAmount);
        DisplayCentralTxt(LngText(GameStrings, "NextLvl"));
        ClearBoard();
    }
    // The arcade's own time-out ignores whether the level is timed.
    if (RemainingTime <= 0 && !Defeat)
        Lose();
}

void LoadPuzzle(int index)
{
    LoadPreDefined(WorkingDirPath("\\Data\\Puzzles\\" + std::to_string(index)));
}

void AdvancePuzzleChain(bool HaveWon)
{
    if (!HaveWon)
        return;
    PuzzleCurrentLvl += 1;
    if (PuzzleCurrentLvl <= 74) {
        ElementAlphas = 0;
        LoadPuzzle(PuzzleCurrentLvl);
        DisplayCentralTxt(LngText(GameStrings, "NextLvl"));
        SaveToProfile();
        AssignMapFromPredefined();
    }
    if (PuzzleCurrentLvl == 75) {
        // The whole chain is solved: the closing page, then the chain starts over.
        DisplayTutWnd("M_Puzzle_Win", "M_Puzzle_Win");
        PuzzleCurrentLvl = -1;
    }
}

} // namespace

void CheckObjectives(bool HaveWon)
{
    switch (GM_Objective) {
    case loNone: break;
    case loArcade: ArcadeLevelUp(); break;
    case loRocksDisappear: TestGoal(AmountOfRocks == 0); break;
    case loSeventhDisappear: TestGoal(AmountOfSeventh == 0); break;
    case loCoreDisappear: TestGoal(AmountOfCores == 0); break;
    case loAllDisappear: TestGoal(HaveWon); break;
    case loSophieAtBottom: TestGoal(SophieAtBottom); break;
    case loMatchTargetAmount: TestGoal(MatchesMade >= TargetMatches); break;
    case loIceCleared: TestGoal(HaveClearedTheIce); break;
    case loPuzzle: AdvancePuzzleChain(HaveWon); break;
    case loBckCleared: TestGoal(HaveClearedBck); break;
    case loSeventhAtBottom: TestGoal(SeventhAtBottom); break;
    case loNoFireBooks: TestGoal(NoFireBooks); break;
    default: break;
    }
}
