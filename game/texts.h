#pragma once

// What the game says during play, kept here so that the tests read the same
// texts as the game writes. Prompts end without a line break.
namespace text {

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
