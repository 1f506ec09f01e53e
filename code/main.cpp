// The program: the game, from its splash screens to the title menu.
#include "game/GameMain.h"

int main(int, char**) { return GameMain(); }
