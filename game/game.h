#pragma once

// Ends the process with the winner's announcement if the board holds a line
// of three equal marks; otherwise returns and play goes on.
void check();

// Nine rounds of play, starting with the choice already stored in ch1.
void Main();

// The closing line, shown only if a cell was ever marked.
void gameOver();

// Shows prompt and reads one choice into ch. When input has run out there is
// nobody left to answer, so the game ends there and then.
void ask(const char *prompt, char &ch);

// Reads the answer to the continue question into loops, under the same rule.
void answer(int &loops);
