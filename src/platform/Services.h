#pragma once

#include <QString>

namespace orivreg {

class Clock;
class MessageBoxService;
class PrinterService;
class SaveDialogService;
class ScreenService;
class UrlLauncher;

// Everything the main window asks of the platform. The services outlive the window.
struct Services {
    MessageBoxService& messages;
    ScreenService& screen;
    PrinterService& printers;
    UrlLauncher& browser;
    Clock& clock;
    SaveDialogService& saving;
    // The directory the program lies in (its real location, links resolved).
    QString programDirectory;
};

}  // namespace orivreg
