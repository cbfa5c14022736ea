/*
 * Gives a text edit properties for its selection, and a batch that makes many such changes as one
 * edit. The box reads and merges formats through QTextEdit's current character format and does its
 * text and position work on a copy of the text cursor, which it then sets back. The batch works on
 * one cursor for its whole life: format changes gather in m_pending and reach the document with
 * the next text or in the destructor. Both build their formats with the same helpers, each of
 * which sets a single property, so a merge leaves the others alone.
 */
#include "platform/widgets/rich_text_box.h"

#include "platform/widgets/rtf_converter.h"

#include <QTextCursor>

namespace widgets {

namespace {

QTextCharFormat fontNameFormat(const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    return format;
}

QTextCharFormat fontSizeFormat(double points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

QTextCharFormat colorFormat(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

QTextCharFormat italicFormat(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    return format;
}

// Qt marks breaks inside a selection with U+2029 and U+2028; callers get "\n" for both.
QString selectedText(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false); // pasted text arrives plain, as typed text does
    // Every textChanged is passed on as change, whether typing or a setter caused it.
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
    mergeSelectionFormat(fontNameFormat(name));
}

double RichTextBox::selFontSize() const
{
    const double size = currentCharFormat().fontPointSize();
    // A format that sets no size reports 0; the box's own font then gives the answer.
    return size > 0 ? size : font().pointSizeF();
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    mergeSelectionFormat(fontSizeFormat(points));
}

QColor RichTextBox::selColor() const
{
    const QBrush brush = currentCharFormat().foreground();
    // Text without a colour of its own has no brush and is painted in the palette's text colour.
    return brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
}

void RichTextBox::setSelColor(const QColor &color)
{
    mergeSelectionFormat(colorFormat(color));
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
    mergeSelectionFormat(italicFormat(on));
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
    return selectedText(textCursor());
}

void RichTextBox::setSelText(const QString &text)
{
    // textCursor() returns a copy, so the moved caret reaches the box only through setTextCursor.
    // Inserting replaces whatever is selected.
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
    // characterCount() includes the final paragraph separator, so the last valid position is one
    // less: 0 in an empty document.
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
    // The first setPosition drops the old selection and anchors at its start; KeepAnchor then
    // stretches from there. With 8 characters, start 3 and length 10 the end is held at 8. A
    // negative length selects backwards: start 5 and length -2 cover 3 to 5.
    cursor.setPosition(std::clamp(start + length, 0, std::max(0, last)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// The batch holds a reference to the box, which must outlive it. The edit block opened here is
// closed by the destructor, making everything between one undo step.
RichTextBatch::RichTextBatch(RichTextBox &box) : m_box(box), m_cursor(box.textCursor())
{
    m_cursor.beginEditBlock();
}

RichTextBatch::~RichTextBatch()
{
    // Changes made after the last insertion are still pending and have to be merged before the
    // block closes. The box gets the caret last, once the text is complete.
    applyPendingFormat();
    m_cursor.endEditBlock();
    m_box.setTextCursor(m_cursor);
}

// The box's own members merge each change into the selection (or the caret's format) at once, as
// QTextEdit does through its cursor. Merging the changes first and the sum once gives the same
// formats, since every change sets properties of its own; it only saves looking formats up.
void RichTextBatch::setSelFontName(const QString &name)
{
    m_pending.merge(fontNameFormat(name));
}

void RichTextBatch::setSelFontSize(double points)
{
    if (points > 0)
        m_pending.merge(fontSizeFormat(points));
}

void RichTextBatch::setSelColor(const QColor &color)
{
    m_pending.merge(colorFormat(color));
}

void RichTextBatch::setSelItalic(bool on)
{
    m_pending.merge(italicFormat(on));
}

QString RichTextBatch::selText() const
{
    return selectedText(m_cursor);
}

void RichTextBatch::setSelText(const QString &text)
{
    // A selection must take the pending formats before its text is replaced. Empty text inserts
    // nothing that could carry them, so they are merged into the cursor first instead of being
    // lost.
    if (m_cursor.hasSelection() || text.isEmpty()) {
        applyPendingFormat();
        m_cursor.insertText(text);
        return;
    }
    // What insertText(text) would do after the merge, without storing the merged format twice.
    insertText(text, insertionFormat());
}

QTextCharFormat RichTextBatch::insertionFormat() const
{
    QTextCharFormat format = m_cursor.charFormat();
    format.merge(m_pending);
    // The format at the caret may come from an embedded object such as an image; plain text must
    // not inherit that mark.
    if (format.hasProperty(QTextFormat::ObjectType))
        format.clearProperty(QTextFormat::ObjectType);
    return format;
}

void RichTextBatch::insertText(const QString &text, const QTextCharFormat &format)
{
    m_pending = QTextCharFormat();
    m_cursor.insertText(text, format);
}

void RichTextBatch::applyPendingFormat()
{
    if (m_pending.propertyCount() == 0)
        return;
    // With a selection this formats the selected text, without one it sets the format of the
    // cursor's next insertion.
    m_cursor.mergeCharFormat(m_pending);
    m_pending = QTextCharFormat();
}

} // namespace widgets
