#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace widgets {

// Pictures kept under keys ("Blue", "Yellow", "Open" …) for toolbars, list views and hover
// effects. Indexes start at 1, as the windows count them.
class ImageList
{
public:
    int add(const QString &key, const QPixmap &picture); // replaces a picture of the same key
    void clear() { m_images.clear(); }

    int count() const { return static_cast<int>(m_images.size()); }
    bool contains(const QString &key) const { return indexOf(key) >= 1; }
    int indexOf(const QString &key) const; // 0 when absent
    QPixmap picture(const QString &key) const; // a null picture when absent
    QPixmap picture(int index) const;
    QString key(int index) const;

    QSize imageSize() const { return m_size; }
    void setImageSize(const QSize &size) { m_size = size; }

private:
    struct Image
    {
        QString key;
        QPixmap picture;
    };
    QList<Image> m_images;
    QSize m_size {16, 16};
};

} // namespace widgets
