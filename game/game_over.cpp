/*
 * Leaves the closing line in std::cout's buffer; the exit that follows flushes it.
 */
#include "game_over.h"
#include "board.h"
#include "texts.h"

#include <iostream>

void gameOver()
{
    if (boardChanged())
        std::cout << text::gameOver;
}
