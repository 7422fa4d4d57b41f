#pragma once

#include "kit/Controls.h"

class QKeyEvent;
class QLabel;

namespace orivreg {

// One row of the key list, picChiave(i): the select image, the key number, the title and the
// delete image. The row's tag is its entry tag; whether it is selected is the picture of its
// select image. The row only shows an entry and reports the keys pressed on it: what they do
// is the list's business.
class KeyRow final : public PictureBox {
    Q_OBJECT
public:
    // Row 0 is designed here; later rows copy fonts, sizes, pointers and tooltips from model.
    KeyRow(int index, QWidget* listArea, const KeyRow* model = nullptr);

    ImageButton& SelectImage() const { return *m_select; }
    QLabel& NumberLabel() const { return *m_number; }
    QLabel& TitleLabel() const { return *m_title; }
    ImageButton& DeleteImage() const { return *m_delete; }

    bool IsSelected() const { return m_selected; }
    QString SelectPicture() const { return m_select->Picture(); }
    // The only way to change the select image's picture, which says whether the row is selected.
    void SetSelectPicture(const QString& resourcePath);
    QString EntryTag() const { return m_entryTag; }
    QString Number() const;
    QString Title() const;
    // Shows an entry, or nothing with empty texts.
    void ShowEntry(const QString& number, const QString& title, const QString& entryTag);
    // Shows the entry and selection of another row of the list, as when a row above it goes.
    void TakeEntryOf(const KeyRow& other);

    // The column layout of a fresh row: select image at the left edge, a number column as wide
    // as seven bold zeros, the title after it.
    void ArrangeColumns(int width);
    // Gives the row a new width: the delete image follows the right edge, the title refits.
    void FitWidth(int width);
    // The title wraps between its left edge and the delete image, centred on the select image.
    void FitTitle();
    // Number and title are bold while the row has the focus.
    void SetFocusedLook(bool focused);
    // Screen readers hear the list change: an entry came into this row, or the row's entry is
    // leaving the list (told while the row still exists).
    void AnnounceAdded();
    void AnnounceRemoved();

Q_SIGNALS:
    // One of the keys that act on a focused row: Down, Up, Enter, Space, End, Home, Delete.
    void KeyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CopyDesign(const KeyRow& model);

    ImageButton* m_select;
    QLabel* m_number;
    QLabel* m_title;
    ImageButton* m_delete;
    // The row's tag and whether its picture is the selected one, kept beside the controls:
    // the list reads them for every row on each key it adds.
    QString m_entryTag;
    bool m_selected = false;
    // Whether the title's geometry was fitted to its text in the title's present font: the
    // focused look changes the font without fitting again.
    bool m_titleFitCurrent = false;
};

}  // namespace orivreg
