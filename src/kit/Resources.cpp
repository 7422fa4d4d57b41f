#include "kit/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitOrivregResources() {
    Q_INIT_RESOURCE(orivreg);
}

namespace orivreg {

void InitResources() {
    static const bool initialised = [] {
        InitOrivregResources();
        return true;
    }();
    Q_UNUSED(initialised);
}

}  // namespace orivreg
