#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace widgets {

// The up-down spinner: two arrow buttons beside a box (its buddy), stepping a value between a
// minimum and a maximum, wrapping round where asked.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value); // kept within min and max
    int min() const { return m_min; }
    void setMin(int min);
    int max() const { return m_max; }
    void setMax(int max);
    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = std::max(1, increment); }
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }

    // The box that shows the value; its text follows every change of the value.
    void setBuddy(QLineEdit *buddy);
    QLineEdit *buddy() const { return m_buddy; }

    void stepUp();
    void stepDown();

    QSize sizeHint() const override;

signals:
    void change();
    void upClick();
    void downClick();

private:
    void step(int delta);
    QToolButton *m_up;
    QToolButton *m_down;
    QLineEdit *m_buddy = nullptr;
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    bool m_wrap = false;
};

} // namespace widgets
