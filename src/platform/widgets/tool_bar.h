#pragma once

#include <QMap>
#include <QToolBar>

class QToolButton;

namespace widgets {

class ImageList;

// The toolbar: buttons known by key, each with a caption under a picture from an image list;
// drop-down buttons carry a menu of entries known by key; other widgets (the alert buttons) are
// hosted at fixed places on it. ButtonClick gives the button's key, ButtonMenuClick the
// button's and the entry's keys.
class ToolBar : public QToolBar
{
    Q_OBJECT
public:
    enum ButtonStyle { Plain, DropDown };

    explicit ToolBar(QWidget *parent = nullptr);

    void setImageList(const ImageList *images) { m_images = images; }

    // Returns the button's index (from 1), or 0 when the key is taken.
    int addButton(const QString &key, const QString &caption, const QString &imageKey = QString(),
                  const QString &toolTip = QString(), ButtonStyle style = Plain);
    bool addButtonMenu(const QString &buttonKey, const QString &entryKey, const QString &text);
    int buttonCount() const { return static_cast<int>(m_order.size()); }
    QString buttonKey(int index) const;
    QToolButton *button(const QString &key) const;
    bool buttonVisible(const QString &key) const;
    void setButtonVisible(const QString &key, bool visible);
    bool buttonEnabled(const QString &key) const;
    void setButtonEnabled(const QString &key, bool enabled);

    // Puts a widget on the toolbar at a fixed place, over the buttons' row.
    void hostWidget(QWidget *widget, int leftTwips, int topTwips = 0);

signals:
    void buttonClick(const QString &key);
    void buttonMenuClick(const QString &buttonKey, const QString &entryKey);

private:
    struct Button
    {
        QToolButton *button = nullptr;
        QAction *action = nullptr; // the toolbar's place for it: hides and shows it
    };
    QMap<QString, Button> m_buttons;
    QStringList m_order;
    const ImageList *m_images = nullptr;
};

} // namespace widgets
