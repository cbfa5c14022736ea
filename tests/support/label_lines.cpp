/*
 * Repeats a label's own text layout outside the widget and trims the result.
 */
#include "support/label_lines.h"

#include "platform/report/report_fit.h"

#include <QLabel>

namespace testsupport {

QStringList shownLines(const QLabel *label)
{
    // contentsRect() leaves out the frame but still includes the margin on both sides.
    const int width = label->contentsRect().width() - 2 * label->margin();
    QStringList lines
        = report::laidOutLines(label->text(), label->font(), width, label->wordWrap());
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace testsupport
