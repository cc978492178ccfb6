#pragma once

// The recording console writes what the game asks of it into the output
// itself, as {cls}, {sleep N} and {exit}, where no game text can be mistaken
// for it; nothing is cleared or slept for real.
namespace record {

// Thrown by console::exit in a test that runs the game inside itself, so
// that the test sees the end and carries on.
struct Exit {};

// How console::exit leaves once {exit} is written: the recording program
// ends (record_end.cpp), a test throws Exit (record_throw.cpp).
[[noreturn]] void leave();

}  // namespace record
