#pragma once

// Shows prompt and reads one choice into ch. When input has run out there is
// nobody left to answer, so the game ends there and then.
void ask(const char *prompt, char &ch);

// Reads the answer to the continue question into loops, under the same rule.
void answer(int &loops);
