#pragma once

// Nine rounds of play, starting with the choice already stored in ch1.
void Main();
