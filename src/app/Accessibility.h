#pragma once

#include "rules/StepTable.h"

class QWidget;

// What screen readers and other assistive tools are told about the window's controls.
namespace orivreg {

// Lets the key rows and the key list speak as a list of checkable items. Must run before the
// window's controls are created: an interface, once made for a control, is kept.
void InstallAccessibleInterfaces();

// Names what the window's own tables leave unnamed: each text box by its caption (label
// buddies), the key-entry fields by their column headings, the text panels and the page
// containers by their step's name, the lists by their heading. Runs once the captions are set.
void DescribeForAccessibility(QWidget& window, const StepTable& steps);

}  // namespace orivreg
