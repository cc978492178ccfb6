#pragma once

// Every text that the game writes. The C++ tests include this header, and
// the build copies it out for the page and the other tests
// (cmake/texts.py), so that each looks for the very texts that the game
// writes. Prompts end without a line break.
namespace text {

// The welcome card's two lines, each filling its columns exactly.
inline constexpr char welcome[] = "Welcome to Orvane's application.";
inline constexpr char cardTitle[] = "T I C   T A C   T O E";

// The title over the board, and the players' legend under it.
inline constexpr char title[] = "T I C  T A C  T O E";
inline constexpr char legend[] = "\tPlayer1[X]\n\tPlayer2[O]\n\tPress 0 to exit/repeat invalid options.\n";

// During play.
inline constexpr char turnX[] = "\tPlayer1 [X] turn:";
inline constexpr char turnO[] = "\tPlayer2 [O] turn:";
// O's retry names Player1 too: players know it by this text.
inline constexpr char retryX[] = "Wrong option!Player1 [X] turn again:";
inline constexpr char retryO[] = "Wrong option!Player1 [O] turn again:";
inline constexpr char quitX[] = "player1[X] terminate the game";
inline constexpr char quitO[] = "player2[O] terminate the game";
inline constexpr char winX[] = "\t\t\tPlayer1 [X] wins the GAME\n";
inline constexpr char winO[] = "\t\t\tPlayer2 [O] wins the GAME\n";
inline constexpr char question[] = "\t\t\nPress 0 to exit \n\t\tPress 1 to continue.";
inline constexpr char gameOver[] = "\t==============GAME OVER===================";

}  // namespace text
