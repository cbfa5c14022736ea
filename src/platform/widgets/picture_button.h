#pragma once

#include <QPushButton>

namespace widgets {

// A command button drawn in graphical style: a picture face (or a caption), its own back
// colour, and a second picture for the disabled state.
class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    void setDisabledPicture(const QPixmap &picture);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);

private:
    void applyIcon();
    QPixmap m_picture;
    QPixmap m_disabledPicture;
    QColor m_backColor;
};

} // namespace widgets
