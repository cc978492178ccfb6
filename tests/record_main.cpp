// The game's own entry, built under another name, run with the recording
// console: its output is a transcript of texts, clears and pauses.

#include "tests/record.h"

int tictactoe_main();

int main()
{
    try {
        return tictactoe_main();
    } catch (const record::Exit &) {
        return 0;
    }
}
