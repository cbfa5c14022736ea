#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace widgets {

// A caption that serves as a button, drawn over a picture that shows the hover state: the
// hover picture while the mouse is over it, the normal one otherwise. A window that decides the
// pictures itself (one label's hover changes another's) turns AutoHover off and sets Picture on
// MouseMove.
class PictureLabelButton : public QWidget
{
    Q_OBJECT
public:
    explicit PictureLabelButton(const QString &caption = QString(), QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    void setNormalPicture(const QPixmap &picture);
    void setHoverPicture(const QPixmap &picture);
    bool autoHover() const { return m_autoHover; }
    void setAutoHover(bool on) { m_autoHover = on; }
    bool hovered() const { return m_hovered; }

    QSize sizeHint() const override;
    // The caption's colour: white over a dark picture, black over a light one.
    QColor captionColour() const;

signals:
    void click();
    void mouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    QPixmap m_picture;
    QPixmap m_normal;
    QPixmap m_hover;
    bool m_autoHover = true;
    bool m_hovered = false;
};

} // namespace widgets
