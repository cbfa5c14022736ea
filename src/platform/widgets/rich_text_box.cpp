#include "platform/widgets/rich_text_box.h"

#include "platform/widgets/rtf_converter.h"

#include <QTextCursor>

namespace widgets {

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false); // pasted text arrives plain, as typed text does
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::change);
}

QString RichTextBox::text() const
{
    return toPlainText();
}

void RichTextBox::setText(const QString &text)
{
    setPlainText(text);
}

void RichTextBox::setTextRtf(const QString &rtf)
{
    setHtml(rtfToHtml(rtf));
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat &format)
{
    // Without a selection the format applies to what is typed next, as in the original box.
    mergeCurrentCharFormat(format);
}

QString RichTextBox::selFontName() const
{
    return currentCharFormat().font().family();
}

void RichTextBox::setSelFontName(const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeSelectionFormat(format);
}

double RichTextBox::selFontSize() const
{
    const double size = currentCharFormat().fontPointSize();
    return size > 0 ? size : font().pointSizeF();
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeSelectionFormat(format);
}

QColor RichTextBox::selColor() const
{
    const QBrush brush = currentCharFormat().foreground();
    return brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
}

void RichTextBox::setSelColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeSelectionFormat(format);
}

bool RichTextBox::selBold() const
{
    return currentCharFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(format);
}

bool RichTextBox::selItalic() const
{
    return currentCharFormat().fontItalic();
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeSelectionFormat(format);
}

bool RichTextBox::selUnderline() const
{
    return currentCharFormat().fontUnderline();
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeSelectionFormat(format);
}

QString RichTextBox::selText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    const int last = document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, std::max(0, last)));
    setTextCursor(cursor);
}

int RichTextBox::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int last = document()->characterCount() - 1;
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, std::max(0, last)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

} // namespace widgets
