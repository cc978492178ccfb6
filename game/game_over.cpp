#include "game/game_over.h"
#include "game/board.h"
#include "game/texts.h"

#include <iostream>

void gameOver()
{
    if (boardChanged())
        std::cout << text::gameOver;
}
