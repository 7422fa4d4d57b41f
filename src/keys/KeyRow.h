#pragma once

#include "kit/Controls.h"
#include "rules/KeyEntry.h"

class QKeyEvent;
class QLabel;

namespace orivreg {

// One row of the key list, picChiave(i): the select image, the key number, the title and the
// delete image. The row only shows an entry of the list and reports the keys pressed on it:
// what they do is the list's business.
class KeyRow final : public PictureBox {
    Q_OBJECT
public:
    // Row 0 is designed here; later rows copy fonts, sizes, pointers and tooltips from model.
    KeyRow(int index, QWidget* listArea, const KeyRow* model = nullptr);

    ImageButton& SelectImage() const { return *m_select; }
    QLabel& NumberLabel() const { return *m_number; }
    QLabel& TitleLabel() const { return *m_title; }
    ImageButton& DeleteImage() const { return *m_delete; }

    // Whether the row shows a selected entry.
    bool IsSelected() const { return m_selected; }
    bool HoldsEntry() const { return m_holdsEntry; }
    QString Number() const;
    QString Title() const;
    // Shows an entry with its number, title and selection. When fittedLike shows the same title
    // fitted in the same columns and font, its fit is taken instead of laying the text out again.
    void ShowEntry(const KeyEntry& entry, const KeyRow* fittedLike = nullptr);
    void ShowSelected(bool selected);
    // Shows nothing: the empty list's row, its select image without a picture.
    void ShowNoEntry();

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
    void ShowTexts(const QString& number, const QString& title);
    bool SameTitleFit(const KeyRow& other) const;

    ImageButton* m_select;
    QLabel* m_number;
    QLabel* m_title;
    ImageButton* m_delete;
    bool m_holdsEntry = false;
    bool m_selected = false;
    // Whether the title's geometry was fitted to its text in the title's present font: the
    // focused look changes the font without fitting again.
    bool m_titleFitCurrent = false;
};

}  // namespace orivreg
