#pragma once

// The closing line, shown only if a cell was ever marked.
void gameOver();
