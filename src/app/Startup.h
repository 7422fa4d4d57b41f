#pragma once

#include <QString>

#include <cstdio>
#include <memory>

class QApplication;
class QWidget;

namespace orivreg {

class InstanceGuard;

enum class StartupAction { RunWizard, ShowHelp, ShowVersion, ShowError };

struct StartupRequest {
    StartupAction action = StartupAction::RunWizard;
    QString text;  // what to print for help, version or an error
};

// Reads the command line before any window system is touched.
StartupRequest ParseCommandLine(int argc, char* argv[]);
// Prints the help, the version or the error; returns the exit status.
int AnswerOnTerminal(const StartupRequest& request);

// The application, or nothing when no display can be opened; in that case Qt's own messages
// are held back and the program ends without aborting.
std::unique_ptr<QApplication> CreateApplication(int& argc, char* argv[]);

// Qt's own buttons, menus and dialogs in Italian, whatever the system's language.
void InstallItalianTranslations(QApplication& app);

void CentreOnScreen(QWidget& window);

// Whether this start goes on to show the wizard. A start that finds the program running asks
// it to come forward and ends without a word; one that cannot have the lock goes on and says
// why in one line on `errors`.
bool ClaimTheOnlyInstance(InstanceGuard& guard, std::FILE* errors = stderr);
// The window, and the message box it may have open over it, come to the front and take the
// keyboard, as they were.
void BringToFront(QWidget& window);
void ComeForwardOnLaterStarts(InstanceGuard& guard, QWidget& window);

}  // namespace orivreg
