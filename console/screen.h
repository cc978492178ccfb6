#pragma once

// The welcome card, shown for three seconds between two clears.
void inteface();

// The title block with the players' legend.
void head();

// The 3 by 3 board from the cells as they are now.
void print();
