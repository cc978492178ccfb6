#pragma once

// The recording console writes what the game asks of it into the output
// itself, as {cls}, {sleep N} and {exit}, where no game text can be mistaken
// for it; nothing is cleared, slept or ended for real. console::exit throws
// Exit so that whoever runs the game sees the end and carries on.
namespace record {

struct Exit {};

}  // namespace record
