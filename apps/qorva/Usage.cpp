/*
 * Holds the command line help as one block of text: the forms of play, validate and prefs, their
 * options and defaults, and the exit statuses. It parses nothing, so a change to an option or a
 * default has to be made here as well as where the options are read.
 */
#include "apps/qorva/Options.h"

namespace qv::app {

// The pointer refers to a string literal, which lives as long as the program, so callers must not
// free it.
const char* usageText() {
  // In a raw string, line breaks and indentation are printed exactly as typed. The text starts
  // right after the opening parenthesis, so there is no blank first line, and it ends with a line
  // break. A closing parenthesis directly followed by a double quote would end the literal early.
  return R"(usage:
  qorva play [PROJECT] [options]      play the project (PROJECT defaults to ".")
      --headless                run without a window (deterministic); without it a
                                window opens when a display is there
      --screenshot FILE         write a PNG of one frame (offscreen when headless)
      --at-frame N[,N...]       the frames of --screenshot, from 0 (default: the last);
                                several frames need {frame} in the file name
      --scene NAME              start in this scene (default: build index 0)
      --frames N | --seconds S  how long the run lasts (a window runs until closed)
      --frame-dt DT             seconds per frame (default 1/60)
      --seed N                  seed of the random source
      --input FILE              scripted input (JSON lines; see docs/input-script.md)
      --prefs FILE              the prefs database (default: the user's data folder)
      --clock ISO-TIME          start the wall clock here; it moves with the frames
      --utc-offset +HH:MM       the wall clock's local offset
      --log FILE                write log entries as JSON lines
      --dump-prefs FILE         write the prefs store as JSON at the end
      --dump-scene FILE         write the scene objects as JSON at the end
      --analytics FILE          write analytics events as JSON lines (docs/services.md)
      --remote-config FILE|URL  remote configuration from a JSON file or an https address
      --ads earn|fail|none      how the development ads end (none: no ad adapter)
      --network on|off          off: every HTTP request fails at once
      --data DIR                the game's data folder (default: the prefs store's)
      --record-fingers FILE     write the touch input of the run as a finger record
      --replay-fingers FILE     replay a finger record file as the touch input
  qorva validate [PROJECT]            check every file of the project
  qorva prefs dump [--prefs FILE] [PROJECT]
  qorva prefs get KEY [--prefs FILE] [PROJECT]
  qorva prefs set KEY int|float|string VALUE [--prefs FILE] [PROJECT]
  qorva prefs delete KEY [--prefs FILE] [PROJECT]
exit status: 0 done, 1 refused file or failed run, 2 bad command line, 3 crash
)";
}

}  // namespace qv::app
