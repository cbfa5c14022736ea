#pragma once

#include <QLabel>

namespace widgets {

// A label that works as a link: blue, a hand cursor, underlined while the mouse is over it.
// Click fires on a left click while it is enabled.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString &caption = QString(), QWidget *parent = nullptr);

    bool hovered() const { return m_hovered; }

signals:
    void click();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);
    void applyColour();
    bool m_hovered = false;
};

} // namespace widgets
