#pragma once

// Ends the process with the winner's announcement if the board holds a line
// of three equal marks; otherwise returns and play goes on.
void check();
