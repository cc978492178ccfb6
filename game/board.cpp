#include "board.h"

char a[10] = "123456789";
const char b[10] = "123456789";
const char x = 'X';
const char y = 'O';
const char v = '9';
char ch1 = '\0';
char ch2 = '\0';
int f1 = 0;
int f2 = 0;

int findCell(char c)
{
    // Only a free cell still holds its own digit. Matching on that, rather
    // than on a[i] alone, keeps a choice of 'X' or 'O' from naming a cell
    // that is already marked and overwriting it.
    for (int i = 0; i < 9; i++)
        if (a[i] == c && b[i] == c)
            return i;
    return -1;
}

void markCell(int pos, char mark)
{
    a[pos] = mark;
}

void scan(char c, int &f)
{
    f = 0;
    if (findCell(c) >= 0)
        f = 1;
}

bool boardChanged()
{
    for (int i = 0; i < 9; i++)
        if (a[i] != b[i])
            return true;
    return false;
}
