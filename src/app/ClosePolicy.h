#pragma once

namespace orivreg {

// Who asks the window to close.
enum class CloseOrigin {
    User,     // the close box, the system menu, Alt+F4
    Program,  // the quit button, Escape, or the end of a completed registration
    Session,  // logging off or shutting down
};

// What the window knows when a close request arrives.
struct CloseState {
    bool exitRequested = false;          // the user has pressed quit or Escape
    bool registrationCompleted = false;  // the user confirmed a registration
    bool askingToQuit = false;           // the quit question is open
    bool completing = false;             // a registration waits for its outcome
};

enum class CloseDecision { Refuse, Ask, Allow };

// Whether a close request closes the window, is refused, or first asks the user.
CloseDecision DecideClose(CloseOrigin origin, const CloseState& state);

}  // namespace orivreg
