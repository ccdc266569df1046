// The signals that ask the game to end: a closed terminal (SIGHUP), Ctrl+C
// (SIGINT), Ctrl+\ (SIGQUIT), a service manager or kill (SIGTERM), and the
// user signals and timers that would otherwise end the program on the spot.
// Each is caught and only noted, so that the run ends after its current frame
// as a closed window does, with every output written up to that frame.
// A second stop signal a second or more after the first ends the program at
// once (for a game that no longer answers, such as one showing a message box).
//
// The signals of a failed write (SIGPIPE: the reader left; SIGXFSZ: the file
// size limit) are ignored, so that the write fails and is reported instead of
// ending the program silently.
#pragma once

// Installs the handlers; call once, first thing in main.
void CatchStopSignals();

// The stop signal caught first, or 0.
int StopSignalCaught();

// "SIGHUP" and so on, for a caught stop signal; "a signal" for any other.
const char* StopSignalName(int signal);
