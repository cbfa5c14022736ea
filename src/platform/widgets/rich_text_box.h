#pragma once

#include <QColor>
#include <QTextCursor>
#include <QTextEdit>

namespace widgets {

// The rich text box: formats the selection (font name, size, colour, bold, italic, underline),
// reads and replaces the selected text, and shows stored RTF.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    QString text() const; // plain text, paragraphs joined by "\n"
    void setText(const QString &text);

    // Shows stored rich text; text that is not RTF is shown as plain text.
    void setTextRtf(const QString &rtf);

    QString selFontName() const;
    void setSelFontName(const QString &name);
    double selFontSize() const;
    void setSelFontSize(double points);
    QColor selColor() const;
    void setSelColor(const QColor &color);
    bool selBold() const;
    void setSelBold(bool on);
    bool selItalic() const;
    void setSelItalic(bool on);
    bool selUnderline() const;
    void setSelUnderline(bool on);

    QString selText() const;
    void setSelText(const QString &text); // replaces the selection (inserts at the caret)
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void change();

private:
    void mergeSelectionFormat(const QTextCharFormat &format);
};

// Formats and replaces the selection of a rich text box as the box's own sel* members do, but
// as one edit: the box takes the text and moves its caret once, when the batch ends, instead of
// after every piece. Documents composed of thousands of pieces go through one of these.
class RichTextBatch
{
public:
    explicit RichTextBatch(RichTextBox &box); // starts from the box's caret and selection
    ~RichTextBatch();
    RichTextBatch(const RichTextBatch &) = delete;
    RichTextBatch &operator=(const RichTextBatch &) = delete;

    void setSelFontName(const QString &name);
    void setSelFontSize(double points);
    void setSelColor(const QColor &color);
    void setSelItalic(bool on);
    QString selText() const;
    void setSelText(const QString &text);

    // The format setSelText would give text inserted now at the caret, with the format changes
    // made since the last insertion; those changes stay pending.
    QTextCharFormat insertionFormat() const;
    // Inserts `text` at the caret in `format` as it stands (nothing is merged into it), and drops
    // the pending format changes, as setSelText does. Without a selection, a format taken from
    // insertionFormat() makes this what setSelText does, minus building the format again: a
    // document written in a handful of formats keeps them and inserts each piece through here.
    void insertText(const QString &text, const QTextCharFormat &format);

private:
    void applyPendingFormat();

    RichTextBox &m_box;
    QTextCursor m_cursor;
    QTextCharFormat m_pending; // format changes not yet merged into the selection
};

} // namespace widgets
