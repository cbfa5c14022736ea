#include "support/label_lines.h"

#include <QLabel>
#include <QTextLayout>

namespace testsupport {

QStringList shownLines(const QLabel *label)
{
    const int width = label->contentsRect().width() - 2 * label->margin();
    QStringList lines;
    for (const QString &paragraph : label->text().split(u'\n')) {
        if (!label->wordWrap()) {
            lines << paragraph.trimmed();
            continue;
        }
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace testsupport
