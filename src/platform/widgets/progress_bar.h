#pragma once

#include <QProgressBar>

namespace widgets {

// The progress bar with Min, Max and Value. A value outside the limits is held at the nearest
// one, and a bar whose Max equals its Min shows empty (Qt would show a busy animation).
class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);

    int min() const { return m_min; }
    void setMin(int min);
    int max() const { return m_max; }
    void setMax(int max);
    int value() const { return m_value; }
    void setValue(int value);

private:
    void apply();
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};

} // namespace widgets
