#include "game/board.h"
#include "game/game.h"

#include "console/console.h"
#include "console/screen.h"

#include <iostream>

void gameOver()
{
    if (boardChanged())
        std::cout << "\t==============GAME OVER===================";
}

int main()
{
    inteface();
    head();
    print();

    int loops = 0;
    ask("\tPlayer1 [X] turn:", ch1);
    while (ch1 != '\0') {
        if (loops == 1) {
            std::cout << "\t\t\nPress 0 to exit \n\t\tPress 1 to continue.";
            answer(loops);
            if (loops == 0)
                console::exit();
            ask("\tPlayer1 [X] turn:", ch1);
            Main();
        }
        Main();
        // Past the largest int the count wraps round instead of overflowing,
        // which would be undefined; only an answer near that limit gets there.
        loops = static_cast<int>(static_cast<unsigned>(loops) + 1U);
    }
    gameOver();
    return 0;
}
