/*
 * Turns RTF into a small document of paragraphs and formatted runs, and that document into HTML or
 * plain text. parseRtf sends text without an RTF header to plainDocument and everything else to
 * Reader, which walks the input once, character by character. Braces save and restore the current
 * State, control words change it or add characters, and addText files each character under the
 * format in force. The output functions work from the finished document alone, so both kinds of
 * input share them.
 */
#include "platform/widgets/rtf_converter.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace widgets {

namespace {

// Windows-1252 bytes 0x80..0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> cp1252High
    = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QChar fromCp1252(int byte)
{
    // 0x80 reads entry 0 and 0x9F entry 31, which keeps the index inside the table. Bytes without
    // a character in this code page show as U+FFFD.
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(cp1252High[byte - 0x80]);
    return QChar(byte);
}

// Groups whose content is never shown.
bool isSkippedDestination(const QString &word)
{
    static const QStringList words = {"fonttbl",
                                      "colortbl",
                                      "stylesheet",
                                      "info",
                                      "pict",
                                      "object",
                                      "header",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footer",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "footnote",
                                      "annotation",
                                      "listtable",
                                      "listoverridetable",
                                      "rsidtbl",
                                      "generator",
                                      "xmlnstbl",
                                      "themedata",
                                      "colorschememapping",
                                      "datastore",
                                      "latentstyles",
                                      "pgdsctbl",
                                      "filetbl",
                                      "revtbl",
                                      "bkmkstart",
                                      "bkmkend",
                                      "fldinst",
                                      "atnid",
                                      "atnauthor",
                                      "protusertbl",
                                      "mmathPr",
                                      "nesttableprops",
                                      "shpinst",
                                      "shptxt",
                                      "txe",
                                      "template",
                                      "private"};
    return words.contains(word);
}

bool isUnderlineOn(const QString &word)
{
    static const QStringList words
        = {"ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
           "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
           "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave"};
    return words.contains(word);
}

// Everything a group can change. openGroup stores a copy and closeGroup brings it back, apart from
// the paragraph properties it carries over.
struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 0;
    int unicodeSkip = 1;
    // Set for a group whose content is not shown. Groups inside it copy the flag, and it ends when
    // the state from before the group returns.
    bool skip = false;
    bool inTable = false;
    RtfParagraph::Alignment alignment = RtfParagraph::Left;

    void resetCharacter()
    {
        bold = italic = underline = false;
        pointSize = 0;
    }
};

// Reads one document and is then used up, since position, state and result are members. It refers
// to the input without copying it, so the string must outlive the reader.
class Reader
{
public:
    explicit Reader(const QString &input) : m_in(input) { }

    RtfDocument read();

private:
    // Bounds the saved states, however deeply broken input nests its groups.
    static constexpr int maxDepth = 512;

    bool atEnd() const { return m_pos >= m_in.size(); }
    void openGroup();
    bool closeGroup(); // false when the outermost group closed
    void readControl();
    void readControlWord();
    void readHexByte();
    void applyWord(const QString &word, bool hasParam, int param);
    void addText(QChar ch);
    void endParagraph();
    void endRow();
    RtfRun formatRun() const;

    const QString &m_in;
    qsizetype m_pos = 0;
    State m_state;
    QList<State> m_stack;
    int m_overflow = 0; // groups opened past maxDepth, not kept on the stack
    int m_pendingSkip = 0;
    RtfParagraph m_paragraph;
    RtfDocument m_document;
};

RtfDocument Reader::read()
{
    // Skip blanks before the header and the header's opening brace itself.
    while (!atEnd() && m_in.at(m_pos).isSpace())
        ++m_pos;
    // The outer brace is not put on the stack, so its closing brace finds the stack empty and ends
    // the reading. Whatever follows it is ignored.
    if (!atEnd() && m_in.at(m_pos) == u'{')
        ++m_pos;
    while (!atEnd()) {
        const QChar ch = m_in.at(m_pos);
        if (ch == u'{') {
            ++m_pos;
            openGroup();
        } else if (ch == u'}') {
            ++m_pos;
            if (!closeGroup())
                break;
        } else if (ch == u'\\') {
            readControl();
        } else {
            ++m_pos;
            // Line breaks in the source only wrap the RTF; paragraphs come from control words.
            if (ch != u'\r' && ch != u'\n')
                addText(ch);
        }
    }
    // Text not closed by \par still becomes a paragraph. When nothing follows the last \par, no
    // empty paragraph is added.
    if (!m_paragraph.runs.isEmpty())
        m_document.paragraphs.append(m_paragraph);
    return m_document;
}

void Reader::openGroup()
{
    m_pendingSkip = 0;
    // Groups past the limit are only counted, so that each closing brace still meets its own
    // opening one.
    if (m_stack.size() >= maxDepth) {
        ++m_overflow;
        return;
    }
    m_stack.append(m_state);
}

bool Reader::closeGroup()
{
    m_pendingSkip = 0;
    // The uncounted-on-stack groups are the innermost ones, so their braces close first.
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_stack.isEmpty())
        return false;
    // Paragraph properties ending with a group would leave the paragraph half-formatted, so
    // only character and destination state returns with the brace.
    const RtfParagraph::Alignment alignment = m_state.alignment;
    const bool inTable = m_state.inTable;
    const bool innerSkipped = m_state.skip;
    m_state = m_stack.takeLast();
    // After {\qc Title} the paragraph therefore stays centred, while bold set inside the braces
    // ends with them. A skipped group passes nothing on.
    if (!innerSkipped) {
        m_state.alignment = alignment;
        m_state.inTable = inTable;
    }
    return true;
}

void Reader::readControl()
{
    ++m_pos; // the backslash
    if (atEnd())
        return;
    const QChar ch = m_in.at(m_pos);
    // A backslash and an ASCII letter start a control word; with any other character the two form
    // a complete control symbol.
    if (ch.isLetter() && ch.unicode() < 128) {
        readControlWord();
        return;
    }
    ++m_pos;
    if (ch == u'\'') {
        readHexByte();
        return;
    }
    if (m_pendingSkip > 0 && ch != u'*') {
        --m_pendingSkip;
        return;
    }
    switch (ch.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        addText(ch);
        break;
    case u'~':
        addText(QChar(0x00A0));
        break;
    case u'_':
        addText(QChar(0x2011));
        break;
    case u'*':
        // The mark says that a reader may ignore the group if it does not know it. All such groups
        // are dropped here, listed in isSkippedDestination or not.
        m_state.skip = true;
        break;
    case u'\r':
    case u'\n':
        // A backslash before a raw line break means \par. With CR LF the LF is left for read(),
        // which drops it, so only one paragraph ends.
        applyWord(QStringLiteral("par"), false, 0);
        break;
    default: // \- optional hyphen, \: index entry and unknown symbols show nothing
        break;
    }
}

void Reader::readControlWord()
{
    const qsizetype start = m_pos;
    while (!atEnd() && m_pos - start < 32 && m_in.at(m_pos).unicode() < 128
           && m_in.at(m_pos).isLetter())
        ++m_pos;
    const QString word = m_in.mid(start, m_pos - start);
    bool negative = false;
    // A minus belongs to the word only with a digit behind it; in "\b-x" it stays in the input and
    // is shown as text.
    if (!atEnd() && m_in.at(m_pos) == u'-' && m_pos + 1 < m_in.size()
        && m_in.at(m_pos + 1).isDigit()) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    qint64 value = 0;
    int digits = 0;
    while (!atEnd() && m_in.at(m_pos).unicode() < 128 && m_in.at(m_pos).isDigit()) {
        // Later digits are consumed but not added, which keeps the sum within 64 bits and the
        // excess digits out of the text.
        if (digits < 10)
            value = value * 10 + m_in.at(m_pos).digitValue();
        ++digits;
        ++m_pos;
        hasParam = true;
    }
    // Only one blank is the delimiter: "\b  x" shows one blank and the x, both bold.
    if (!atEnd() && m_in.at(m_pos) == u' ')
        ++m_pos; // the delimiting blank belongs to the word
    // The limits make the cast to int lossless: 9999999999 becomes 2147483647.
    value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
    applyWord(word, hasParam, static_cast<int>(value));
}

void Reader::readHexByte()
{
    int byte = 0;
    int digits = 0;
    // Takes up to two hex digits: \'e9 gives 14 * 16 + 9 = 233. A character that is no hex digit
    // stays in the input, and without any digit nothing is added.
    while (digits < 2 && !atEnd()) {
        const char16_t ch = m_in.at(m_pos).unicode();
        int value = -1;
        if (ch >= u'0' && ch <= u'9')
            value = ch - u'0';
        else if (ch >= u'a' && ch <= u'f')
            value = ch - u'a' + 10;
        else if (ch >= u'A' && ch <= u'F')
            value = ch - u'A' + 10;
        if (value < 0)
            break;
        byte = byte * 16 + value;
        ++digits;
        ++m_pos;
    }
    if (digits > 0)
        addText(fromCp1252(byte));
}

void Reader::applyWord(const QString &word, bool hasParam, int param)
{
    // Comes before the fallback and skip checks, because the data has to be jumped over even in a
    // hidden group: a brace among its bytes would otherwise open or close one. The jump stops at
    // the end of the input.
    if (word == u"bin") {
        // Binary data: its bytes are no text, whatever group they are in.
        m_pos = std::min<qsizetype>(m_in.size(), m_pos + std::max(0, param));
        return;
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    // The word hides the rest of its group, up to the closing brace that restores the outer state.
    if (isSkippedDestination(word)) {
        m_state.skip = true;
        return;
    }
    if (m_state.skip)
        return;
    // \b and \b1 switch a property on, \b0 switches it off.
    const bool on = !hasParam || param != 0;
    if (word == u"par" || word == u"sect" || word == u"page") {
        // A paragraph break inside a cell becomes a blank, since the whole row has to stay one
        // line.
        if (m_state.inTable)
            addText(u' ');
        else
            endParagraph();
    } else if (word == u"line") {
        // The separator keeps both lines in one paragraph; runHtml and plainText later turn it
        // into their own kind of break.
        addText(QChar::LineSeparator);
    } else if (word == u"tab" || word == u"cell" || word == u"nestcell") {
        addText(u'\t');
    } else if (word == u"row" || word == u"nestrow") {
        endRow();
    } else if (word == u"intbl") {
        m_state.inTable = true;
    } else if (word == u"pard") {
        m_state.inTable = false;
        m_state.alignment = RtfParagraph::Left;
    } else if (word == u"ql") {
        m_state.alignment = RtfParagraph::Left;
    } else if (word == u"qc") {
        m_state.alignment = RtfParagraph::Center;
    } else if (word == u"qr") {
        m_state.alignment = RtfParagraph::Right;
    } else if (word == u"qj") {
        m_state.alignment = RtfParagraph::Justify;
    } else if (word == u"plain") {
        m_state.resetCharacter();
    } else if (word == u"b") {
        m_state.bold = on;
    } else if (word == u"i") {
        m_state.italic = on;
    } else if (word == u"ulnone") {
        m_state.underline = false;
    } else if (isUnderlineOn(word)) {
        m_state.underline = on;
    } else if (word == u"fs") {
        // Sizes come in half points: \fs21 is 10.5 points, and \fs alone counts as 24, or 12
        // points. A number outside 1 to 3276 leaves the size as it was.
        const int halfPoints = hasParam ? param : 24;
        if (halfPoints > 0 && halfPoints <= 3276)
            m_state.pointSize = halfPoints / 2.0;
    } else if (word == u"uc") {
        m_state.unicodeSkip = std::clamp(param, 0, 10);
    } else if (word == u"u") {
        // The number may be written as a signed 16-bit value: -3913 stands for 61623 (0xF0B7).
        // Zero and anything that does not fit one UTF-16 unit show as U+FFFD.
        const int code = param < 0 ? param + 65536 : param;
        addText(code > 0 && code <= 0xFFFF ? QChar(code) : QChar(0xFFFD));
        // Set only after addText, which would otherwise take the character itself for its own
        // fallback and drop it.
        m_pendingSkip = m_state.unicodeSkip;
    } else if (word == u"emdash") {
        addText(QChar(0x2014));
    } else if (word == u"endash") {
        addText(QChar(0x2013));
    } else if (word == u"bullet") {
        addText(QChar(0x2022));
    } else if (word == u"lquote") {
        addText(QChar(0x2018));
    } else if (word == u"rquote") {
        addText(QChar(0x2019));
    } else if (word == u"ldblquote") {
        addText(QChar(0x201C));
    } else if (word == u"rdblquote") {
        addText(QChar(0x201D));
    } else if (word == u"emspace" || word == u"enspace" || word == u"qmspace") {
        addText(u' ');
    }
    // Every other word changes nothing we show.
}

void Reader::addText(QChar ch)
{
    // A fallback character uses up its count even where the text is hidden, so the check stands
    // before the one for skip.
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (m_state.skip || ch.unicode() == 0)
        return;
    const RtfRun format = formatRun();
    // A new run starts only where the format changes; neighbouring characters of one format share
    // a run.
    if (m_paragraph.runs.isEmpty() || !m_paragraph.runs.last().sameFormat(format))
        m_paragraph.runs.append(format);
    m_paragraph.runs.last().text.append(ch);
    // The last character added decides the alignment, so a \pard between the text and its \par
    // does not undo it.
    m_paragraph.alignment = m_state.alignment;
}

RtfRun Reader::formatRun() const
{
    RtfRun run;
    run.bold = m_state.bold;
    run.italic = m_state.italic;
    run.underline = m_state.underline;
    run.pointSize = m_state.pointSize;
    return run;
}

void Reader::endParagraph()
{
    // An empty paragraph had no addText call to set its alignment and takes the current one.
    if (m_paragraph.runs.isEmpty())
        m_paragraph.alignment = m_state.alignment;
    m_document.paragraphs.append(m_paragraph);
    // Only the paragraph starts afresh. Alignment and character format live in m_state and carry
    // over until \pard, \plain or another word changes them.
    m_paragraph = RtfParagraph();
}

void Reader::endRow()
{
    // Cells end in a tab; the row's last one does not need it.
    if (!m_paragraph.runs.isEmpty()) {
        // Cells "a" and "b" arrive as "a\tb\t" and leave as "a\tb". Only one tab goes, so an empty
        // last cell keeps the tab in front of it. A run that held nothing but that tab is removed.
        QString &last = m_paragraph.runs.last().text;
        if (last.endsWith(u'\t'))
            last.chop(1);
        if (last.isEmpty())
            m_paragraph.runs.removeLast();
    }
    endParagraph();
}

RtfDocument plainDocument(const QString &text)
{
    RtfDocument document;
    QString normalised = text;
    // CR LF has to be replaced first; otherwise its CR would become a second line break.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (normalised.isEmpty())
        return document;
    // Empty lines are kept as paragraphs without runs: "a\n" gives two paragraphs, the second one
    // empty.
    for (const QString &line : normalised.split(u'\n')) {
        RtfParagraph paragraph;
        if (!line.isEmpty())
            paragraph.runs.append(RtfRun {line});
        document.paragraphs.append(paragraph);
    }
    return document;
}

QString runHtml(const RtfRun &run)
{
    QString style;
    if (run.bold)
        style += QStringLiteral("font-weight:700;");
    if (run.italic)
        style += QStringLiteral("font-style:italic;");
    if (run.underline)
        style += QStringLiteral("text-decoration:underline;");
    if (run.pointSize > 0)
        style += QStringLiteral("font-size:%1pt;").arg(run.pointSize);
    // Escaping comes before the break tags are put in; the other way round they would be escaped
    // too and show as text.
    QString text = run.text.toHtmlEscaped();
    text.replace(QChar::LineSeparator, QStringLiteral("<br />"));
    if (style.isEmpty())
        return text;
    // Both values go in with one arg() call, so a "%1" or "%2" within the text is not taken for a
    // place marker.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

QString alignmentName(RtfParagraph::Alignment alignment)
{
    switch (alignment) {
    case RtfParagraph::Center:
        return QStringLiteral("center");
    case RtfParagraph::Right:
        return QStringLiteral("right");
    case RtfParagraph::Justify:
        return QStringLiteral("justify");
    case RtfParagraph::Left:
        break;
    }
    return QStringLiteral("left");
}

} // namespace

bool RtfRun::sameFormat(const RtfRun &other) const
{
    // Reader's sizes are whole or half points, which a double holds exactly, so comparing with ==
    // is reliable.
    return bold == other.bold && italic == other.italic && underline == other.underline
        && pointSize == other.pointSize;
}

QString RtfParagraph::text() const
{
    QString result;
    for (const RtfRun &run : runs)
        result += run.text;
    return result;
}

QString RtfDocument::plainText() const
{
    QStringList lines;
    for (const RtfParagraph &paragraph : paragraphs)
        lines.append(paragraph.text().replace(QChar::LineSeparator, u'\n'));
    return lines.join(u'\n');
}

bool looksLikeRtf(const QString &text)
{
    // The test is case-sensitive and passes over leading blanks, as Reader::read() does.
    return text.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

RtfDocument parseRtf(const QString &rtf)
{
    if (!looksLikeRtf(rtf))
        return plainDocument(rtf);
    return Reader(rtf).read();
}

QString rtfDocumentToHtml(const RtfDocument &document)
{
    // pre-wrap keeps tabs and repeated blanks, which HTML would otherwise merge into one; table
    // rows depend on their tabs.
    QString html = QStringLiteral("<html><body style=\"white-space:pre-wrap;\">");
    for (const RtfParagraph &paragraph : document.paragraphs) {
        html += QStringLiteral("<p align=\"%1\" style=\"margin-top:0px; margin-bottom:0px;\">")
                    .arg(alignmentName(paragraph.alignment));
        // An empty paragraph needs some content to keep the height of a line.
        if (paragraph.runs.isEmpty())
            html += QStringLiteral("<br />");
        for (const RtfRun &run : paragraph.runs)
            html += runHtml(run);
        html += QStringLiteral("</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

QString rtfToHtml(const QString &rtf)
{
    return rtfDocumentToHtml(parseRtf(rtf));
}

QString rtfToPlainText(const QString &rtf)
{
    return parseRtf(rtf).plainText();
}

} // namespace widgets
