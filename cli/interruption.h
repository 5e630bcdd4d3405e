// The signals that interrupt a table (SIGINT, SIGTERM and, where there is one, SIGHUP): while a
// table is written they are caught and the first is remembered, so that the table ends after a
// whole row as a stopped table does, and the process then ends by that signal.
#pragma once

namespace cli {

// Catches the signals from now on. The first one caught is remembered; the same signal a second
// time ends the process at once, as if it had not been caught (a table whose output is blocked
// still ends on a second Ctrl-C).
void catch_interruptions();

// The signal caught since catch_interruptions, or 0.
int interruption();

// The name of one of the signals: "SIGINT", "SIGTERM" or "SIGHUP".
const char* signal_name(int signal);

// Ends the process by signal, as a shell expects of a program it interrupted (where a signal
// cannot end it so, with the exit status 128 + signal).
[[noreturn]] void end_by(int signal);

}  // namespace cli
