#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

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

// Lets a modal box take only the presses that began while it was on screen. A key still held
// down from before repeats into the box, and a press made before the box appeared may reach it
// late; either would answer a question the user has not read. So the box does not see:
// - repeats of a held key, whether marked as such or not;
// - a key or mouse button released whose press the box did not see;
// - a key or mouse event stamped no later than the latest input that the application had
//   received before the box was shown (and not long before it).
// A fresh press on the open box passes as usual, Enter on the default button included.
class FreshInputFilter final : public QObject {
    Q_OBJECT
public:
    // `before` is the time stamp of the latest input received before the box was shown, 0
    // when none is known.
    FreshInputFilter(QWidget& box, quint64 before, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsForBox(QObject* watched) const;
    bool Stale(const QInputEvent& event) const;

    QPointer<QWidget> m_box;
    quint64 m_before;
    QSet<int> m_keysPressed;
    // Time stamps of the latest release of each key whose press the box did not see.
    QHash<int, quint64> m_unseenReleases;
    int m_buttonsPressed = 0;
};

}  // namespace orivreg
