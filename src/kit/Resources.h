#pragma once

namespace orivreg {

// Registers the pictures compiled into the library; a static library's resources are not
// registered by themselves. Safe to call more than once.
void InitResources();

}  // namespace orivreg
