#include "app/ClosePolicy.h"

namespace orivreg {

CloseDecision DecideClose(CloseOrigin origin, const CloseState& state) {
    // A request while the quit question is open would stack a second question; one while a
    // registration is being completed would end it before its outcome is known. Only the
    // program's own close after a confirmed registration passes then.
    if (state.askingToQuit || (state.completing && origin != CloseOrigin::Program)) {
        return CloseDecision::Refuse;
    }
    switch (origin) {
        case CloseOrigin::User:
            return CloseDecision::Ask;
        case CloseOrigin::Program:
            // A confirmed registration ends the program, even after a quit answered No earlier:
            // asking then whether to interrupt it would ask about what is already done.
            if (state.registrationCompleted) {
                return CloseDecision::Allow;
            }
            return state.exitRequested ? CloseDecision::Ask : CloseDecision::Refuse;
        case CloseOrigin::Session:
            // A registration does not end behind the user's back.
            return CloseDecision::Refuse;
    }
    return CloseDecision::Refuse;
}

}  // namespace orivreg
