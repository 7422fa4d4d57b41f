#pragma once

#include "platform/MessageBox.h"
#include "platform/Services.h"

#include <QObject>

namespace orivreg {

class PictureBox;

// What a page is given by the window it lives in.
struct PageContext {
    // The page's container, element p of picData; the page's controls are created inside it.
    PictureBox& container;
    Services& services;
};

// One page of the wizard. Its constructor creates its controls (hidden until laid out);
// the window then sets their texts from its tables and calls Build once the container has
// its final size. Build may run again if the window manager changes the window's frame right
// after it first appears, before the user can act: it places controls, it never adds data.
class WizardPage : public QObject {
    Q_OBJECT
public:
    explicit WizardPage(const PageContext& context);

    virtual void Build() = 0;
    // The page's entry rules, run each time the wizard moves to this page.
    virtual void Enter() {}
    // Whether the user may go on from this page; when not, the page has told the user why.
    virtual bool CanLeave() { return true; }
    // The container has received the keyboard focus: pass it on to the page's first control.
    virtual void ForwardFocus() {}
    // Whether the user has done what the page asks before going on; the window offers the
    // next step only then. A change is reported with CompleteChanged.
    virtual bool IsComplete() const { return true; }

Q_SIGNALS:
    void CompleteChanged();

protected:
    PictureBox& Container() const { return m_context.container; }
    Services& services() const { return m_context.services; }
    // A message in a box titled as every message of the program.
    Answer Tell(const QString& prompt, MessageStyle style) const;
    Answer TellWithDetail(const QString& prompt, MessageStyle style, const QString& detail) const;

private:
    PageContext m_context;
};

}  // namespace orivreg
