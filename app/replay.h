#pragma once
// Replays: `--record FILE` keeps what a run needs to be played again and writes it when the run
// ends; `--replay FILE` plays it again (headless, or in a window that takes no live input) and
// checks that it ends in the same state (app/state_hash.h).
//
// A replay is text, one line a fact, in scripted play's word syntax:
//   swampjaw replay 1
//   scene "NAME" | seed N | ads MODE | window W H | windowed true|false | clock TICKS OFFSET
//   store int|float|text "KEY" VALUE     (the saved progress as the run found it)
//   start
//   ... every input by frame: key, axis, pointer, mouse-button, scroll, pad, focus-lost (what the
//   input layer was given), press, hold, release, slider, call, clock (what scripted play did),
//   each frame closed by "frame SECONDS" (its real time, exactly; "frames N SECONDS" for N in a
//   row of one length) ...
//   end FRAMES HASH
// A recorded run's wall clock is pinned at its start (or at --clock) so that it can be had again;
// the replay in a bug report notes the clock at the start, and a run that crossed midnight may
// play another way.
#include <string>

#include "app/options.h"

namespace sj {

class Engine;

class Recorder {
public:
    Recorder() = default;
    ~Recorder();  // stops keeping input
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the first scene: notes the options, the clock (pinning it when asked) and the
    // store, and starts keeping every input.
    void Begin(const Options& options, bool pinClock);
    bool started() const { return !head_.empty(); }
    // The replay of the run so far, ending in the state's hash now.
    std::string Text(const Engine& engine) const;
    bool Write(const std::string& path, const Engine& engine, std::string& error) const;

private:
    std::string head_;
};

// Plays `options.replay` again on the assets; 0 when it ends in the recorded state, 1 when it
// does not (or cannot be played), 2 when the file is not a replay (FILE:LINE: what).
int RunReplay(const Options& options, const std::string& assetsDir);

}  // namespace sj
