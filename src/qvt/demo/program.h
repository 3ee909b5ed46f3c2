// Program start of the demo: the fixed seed, the application, the window and its message loop.
//
//   qvtdemo                     shows the window until it is closed
//   qvtdemo --screenshot FILE   writes the window, filled as at start, to the PNG file FILE
//                               without showing it on a screen, and ends
//   qvtdemo --startup-time      shows the window, prints the time from program start to the
//                               list's first paint, and ends
//   qvtdemo --native            the list with Qt's look and keys (its NativeLook) and a window
//                               that may be resized; with the options above too
//   qvtdemo --dark              a dark palette for the whole program, as a dark desktop theme
//   qvtdemo --utf8              the list in UTF-8 mode with customers of many scripts
#pragma once

namespace qvt {

// The program's main; answers its exit code.
int RunDemo(int argc, char** argv);

// The one line printed when there is no display to show the window on.
inline constexpr const char* kNoDisplayMessage =
    "qvtdemo: no display to show the window on; run it with --screenshot FILE.png to write the "
    "window to a PNG file instead.";

} // namespace qvt
