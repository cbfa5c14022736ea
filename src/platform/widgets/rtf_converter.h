#pragma once

#include <QList>
#include <QString>

namespace widgets {

// Rich text stored by other departments' systems arrives as RTF. We read the part of it that
// matters on screen (paragraphs, bold, italic, underline, font size, alignment, escaped
// characters, tables as tab-separated lines) and never fail: unknown or broken input is shown as
// well as it can be.

struct RtfRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 0; // 0: the box's own size

    bool sameFormat(const RtfRun &other) const;
};

struct RtfParagraph
{
    enum Alignment { Left, Center, Right, Justify };
    Alignment alignment = Left;
    QList<RtfRun> runs;

    QString text() const;
};

struct RtfDocument
{
    QList<RtfParagraph> paragraphs;

    QString plainText() const; // paragraphs joined by "\n"
};

// True when the text starts (after blanks) with an RTF header "{\rtf".
bool looksLikeRtf(const QString &text);

// Reads RTF. Text that is not RTF becomes plain paragraphs, one per line.
RtfDocument parseRtf(const QString &rtf);

// Qt rich text (HTML) for a QTextEdit or QTextDocument.
QString rtfDocumentToHtml(const RtfDocument &document);
QString rtfToHtml(const QString &rtf);
QString rtfToPlainText(const QString &rtf);

} // namespace widgets
