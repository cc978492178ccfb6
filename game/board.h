#pragma once

// The whole state of one game. It lives as long as the process and is never
// reset: going on after the continue question plays on the same board.

extern char a[10];        // the board, cell k at a[k - 1]: its digit while free, then 'X' or 'O'
extern const char b[10];  // the board as it was at start
extern const char x;      // mark of player 1
extern const char y;      // mark of player 2
extern const char v;      // highest choice that does not end the game
extern char ch1;          // player 1's current choice
extern char ch2;          // player 2's current choice
extern int f1;            // 1 while ch1 names a free cell
extern int f2;            // 1 while ch2 names a free cell

// Position (0 to 8) of the free cell whose digit is c, or -1 when there is none.
int findCell(char c);

void markCell(int pos, char mark);

// Sets f to 1 if c names a free cell, else to 0.
void scan(char c, int &f);

// True once any cell has been marked.
bool boardChanged();
