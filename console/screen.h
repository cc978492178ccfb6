#pragma once

// The welcome card's two lines of text, each filling its columns exactly.
namespace text {

inline constexpr char welcome[] = "Welcome to Orvane's application.";
inline constexpr char cardTitle[] = "T I C   T A C   T O E";

}  // namespace text

// The welcome card, shown for three seconds between two clears.
void inteface();

// The title block with the players' legend.
void head();

// The 3 by 3 board from the cells as they are now.
void print();
