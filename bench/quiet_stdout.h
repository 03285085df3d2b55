// Sends standard output (the engine's decision trace) to the null device while the tools run the engine.
#pragma once

// Answers the saved descriptor of the real standard output, or -1 when nothing was redirected.
int silence_stdout();
// Flushes the trace away and puts the real standard output back.
void restore_stdout(int saved);
