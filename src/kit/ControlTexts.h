#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QWidget;

namespace orivreg {

// An entry of a control-text table: "key=value", the key a control name or "name(index)".
struct ControlTextEntry {
    QString key;
    QString value;
};

// Splits at the first "="; later "=" signs belong to the value.
ControlTextEntry SplitEntry(QStringView entry);

// A control key: a name, and an element index for an element of a control array.
struct ControlKey {
    QString name;
    std::optional<int> index;
};

// Nothing when the key ends with ")" but has no readable index in parentheses.
std::optional<ControlKey> ParseControlKey(QStringView key);

// The control of the window that a key names, or nullptr. "imgDelete(0)" is element 0 of the
// array imgDelete; a bare array name names no single control and finds nothing.
QWidget* FindControl(const QWidget& window, QStringView key);

// The host of the publisher's site address ("www.oriv.example").
QString SiteHost(const QString& siteAddress);

// The tables of the program.
QStringList PointerEntries();
QStringList ToolTipEntries();
QStringList CaptionEntries(const QString& siteHost);
QString WindowCaption(const QString& siteHost);

// Apply a table to the window's controls; entries naming no control, and controls without the
// property, are passed over.
void SetPointers(QWidget& window, const QStringList& entries = PointerEntries());
void SetToolTips(QWidget& window, const QStringList& entries = ToolTipEntries());
void SetCaptions(QWidget& window, const QString& windowCaption, const QStringList& entries);

}  // namespace orivreg
