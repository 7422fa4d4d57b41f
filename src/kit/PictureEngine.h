#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

class QSvgRenderer;

namespace orivreg {

// The parsed document of one of the program's SVG pictures, shared by everything that measures
// or draws it, or nullptr when the file is no valid picture. Each file is parsed once per
// application.
QSvgRenderer* PictureDocument(const QString& resourcePath);

// Draws one of the program's pictures from pixmaps rendered once per size and mode. Qt's SVG
// icon engine would do the same, but it is a plugin loaded at the first picture and it parses
// the file again for every size it renders.
class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(QString resourcePath);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QString m_resourcePath;
    QHash<quint64, QPixmap> m_pixmaps;
};

}  // namespace orivreg
