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
    // Qt's own -platform and -display, when given; QApplication reads them itself.
    QString platform;
    QString display;
};

// Reads the command line before any window system is touched. Qt's standard options
// (-platform, -display, -style, -reverse, -qwindowgeometry, ...) are accepted and left in argv
// for QApplication; --help-all lists them too.
StartupRequest ParseCommandLine(int argc, char* argv[]);

// What the window system would be asked for, from the -platform and -display options (empty
// when not given) and the environment's QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY: whether
// any of the platforms it would try has a display to open. The platforms without a screen of
// their own (offscreen, minimal, vnc, ...) always have one.
bool DisplayAvailable(const QString& platformOption, const QString& displayOption,
                      const QString& platformVariable, const QString& displayVariable,
                      const QString& waylandVariable);
// Prints the help, the version or the error; returns the exit status.
int AnswerOnTerminal(const StartupRequest& request);

// Which platform plugin to ask Qt for, given the session's displays, or empty for Qt's own
// choice. On a Wayland session that also offers XWayland the window runs on X: there it can
// centre itself, measure the frame drawn around it and undo a minimize, which a Wayland
// compositor keeps to itself. A platform chosen by the user is kept.
QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                             const QByteArray& xDisplay);

// The application, or nothing when no display can be opened; in that case Qt's own messages
// are held back and the program ends without aborting.
std::unique_ptr<QApplication> CreateApplication(int& argc, char* argv[],
                                                const StartupRequest& request = {});

// Qt's own buttons, menus and dialogs in Italian, whatever the system's language.
void InstallItalianTranslations(QApplication& app);

// Centres the window where the window system lets a program place its windows; on Wayland the
// compositor places them, and nothing is attempted.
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
