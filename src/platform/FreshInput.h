#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QInputEvent;
class QWidget;

namespace orivreg {

// The time stamp of the latest key or mouse event that the window system delivered to the
// application (0 until one came). Event time stamps come from the window system (server time under
// X), so only they can tell what happened before a moment of the program.
class InputTimeline final : public QObject {
    Q_OBJECT
public:
    explicit InputTimeline(QObject* parent = nullptr);

    quint64 Latest() const { return m_latest; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint64 m_latest = 0;
};

// Lets a modal box take only the presses that began while it was on screen, and none before it
// could be read. A key still held down from before repeats into the box, a press made before
// the box appeared may reach it late, and a press made in a hurry just after it appeared was
// meant for what came before; any of them would answer a question the user has not read. So the
// box does not see:
// - key and mouse input in the first half second after it appeared on screen;
// - repeats of a held key, whether marked as such or not;
// - a key or mouse button released whose press the box did not see;
// - a key or mouse event stamped no later than the latest input that the application had
//   received before the box was shown (and not long before it).
// After that, a fresh press on the open box passes as usual, Enter on the default button
// included. An assistive tool's press action is no input event and acts at once.
class FreshInputFilter final : public QObject {
    Q_OBJECT
public:
    // `before` is the time stamp of the latest input received before the box was shown, 0
    // when none is known.
    FreshInputFilter(QWidget& box, quint64 before, QObject* parent = nullptr);

    // How long a box is on screen before presses answer it.
    static constexpr int kReadingTimeMs = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsForBox(QObject* watched) const;
    bool Stale(const QInputEvent& event) const;
    void NoteAppearance(QObject* watched, const QEvent& event);

    QPointer<QWidget> m_box;
    quint64 m_before;
    QSet<int> m_keysPressed;
    // Time stamps of the latest release of each key whose press the box did not see.
    QHash<int, quint64> m_unseenReleases;
    int m_buttonsPressed = 0;
    // Runs from the box's appearance on screen; input counts once it has run out.
    QTimer m_reading;
    bool m_exposed = false;
};

// True once a box shown with a FreshInputFilter takes key and mouse presses as answers.
bool TakesAnswers(const QWidget& box);

}  // namespace orivreg
