/*
 * Keeps pictures in insertion order and finds keys by linear search, turning the 1-based indexes
 * of callers into 0-based list positions.
 */
#include "platform/widgets/image_list.h"

namespace widgets {

int ImageList::add(const QString &key, const QPixmap &picture)
{
    // Pictures with an empty key are appended each time, never replaced, so several can coexist.
    if (const int existing = indexOf(key); existing > 0 && !key.isEmpty()) {
        m_images[existing - 1].picture = picture;
        return existing;
    }
    m_images.append({key, picture});
    return count();
}

int ImageList::indexOf(const QString &key) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_images.at(i).key == key)
            return i + 1;
    }
    return 0;
}

QPixmap ImageList::picture(const QString &key) const
{
    // An absent key gives 0, which the range check in the index overload turns into a null
    // picture.
    return picture(indexOf(key));
}

QPixmap ImageList::picture(int index) const
{
    if (index < 1 || index > count())
        return {};
    return m_images.at(index - 1).picture;
}

QString ImageList::key(int index) const
{
    if (index < 1 || index > count())
        return {};
    return m_images.at(index - 1).key;
}

} // namespace widgets
