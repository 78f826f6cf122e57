// Program entry: the game's start-up routine does all the work.
#include "main.h"

int main()
{
    return WinMain();
}
