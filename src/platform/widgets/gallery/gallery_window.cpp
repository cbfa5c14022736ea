/*
 * Builds a window that puts the platform's own widgets on six tabs and writes many of their events
 * to a log docked at the bottom. The constructor runs from top to bottom: pictures and log first,
 * then tool bar and status bar, then one build method per tab, which fills the page widget addTab
 * hands it. Signal handlers are lambdas that read the sender's state and pass a line to log(). The
 * build methods share the image list, looked up by key, and the log, so both must be ready before
 * them. The sample data is written into the code.
 */
#include "gallery_window.h"

#include "platform/widgets/check_list_box.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/month_calendar.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/schedule.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/up_down.h"

// The grid comes from its own files; GALLERY_WITHOUT_FLEX_GRID builds the gallery without it.
#if __has_include("platform/widgets/flex_grid.h") && !defined(GALLERY_WITHOUT_FLEX_GRID)
#include "platform/widgets/flex_grid.h"
// Set only when the header was found and the grid is not switched off, so buildGridPage, which
// tests this same macro, uses FlexGrid exactly when its declaration has been included.
#define GALLERY_HAS_FLEX_GRID 1
#endif

#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace gallery {

namespace {

// Paints a rounded tile with a white letter in its middle. The default of 24 by 24 equals the size
// buildImages sets on the image list; the list view's icons ask for 16 by 16.
QPixmap drawnPicture(const QColor &colour, const QString &letter, QSize size = {24, 24})
{
    QPixmap picture(size);
    // A new pixmap starts with undefined pixels. Clearing it to transparent keeps the corners
    // outside the rounded tile see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    // The inset of one pixel leaves room for the outline, which straddles the edge of the
    // rectangle: a picture of 24 by 24 gets a tile from 1 to 23, and the smoothed line is not cut
    // off at the border.
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.setPen(Qt::white);
    // The painter hands out its font read-only, so the bold face is made on a copy and has to be
    // set back before the letter is drawn.
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(picture.rect(), Qt::AlignCenter, letter);
    return picture;
}

// A flat strip of 120 by 32, the same size buildButtonsPage fixes for its label buttons; change
// the two together.
QPixmap band(const QColor &colour)
{
    QPixmap picture(120, 32);
    picture.fill(colour);
    return picture;
}

// Wraps a widget in a titled frame. The layout makes the content a child of the box, but the box
// itself has no parent yet: the caller must add it to a layout, which then takes it over.
QGroupBox *group(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

const char *sampleRtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20)"
                        R"({\qc\b\fs28 RADIOLOGY REPORT\par}\pard)"
                        R"(\b Examination:\b0  Chest PA\par)"
                        R"(\i Findings:\i0  The lungs are clear. No pleural effusion \'96 )"
                        R"(heart size normal (caf\'e9, \u8364? test).\par)"
                        R"(\trowd\cellx2000\cellx4000\intbl\b Test\b0\cell\b Result\b0\cell\row)"
                        R"(\trowd\cellx2000\cellx4000\intbl Hemoglobin\cell 12.5 g/dL\cell\row)"
                        R"(\pard\par\ul IMPRESSION:\ulnone  Normal chest.\par})";

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Widget gallery"));
    // Must come before the tool bar and the pages: buildToolBar hands out the image list and
    // buildButtonsPage fetches pictures from it by key, both while the constructor is still
    // running.
    buildImages();

    // Created before any widget that reports events, because their handlers write through this
    // pointer without testing it.
    m_log = new QPlainTextEdit;
    m_log->setReadOnly(true);
    // Keeps the log bounded: once 200 lines are there, each new one pushes out the oldest.
    m_log->setMaximumBlockCount(200);
    m_log->setMaximumHeight(110);
    auto *dock = new QDockWidget(QStringLiteral("Events"), this);
    dock->setWidget(m_log);
    // Without features the dock cannot be closed, moved or floated, so the log stays in view.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    buildToolBar();
    buildStatusBar();

    // Has no parent until setCentralWidget takes it over below. The pages need no separate
    // hand-over, since each builder works directly on the widget addTab returns.
    m_tabs = new widgets::TabControl;
    buildListsPage(m_tabs->addTab(QStringLiteral("&Lists")));
    buildDatesPage(m_tabs->addTab(QStringLiteral("&Dates")));
    buildButtonsPage(m_tabs->addTab(QStringLiteral("&Buttons")));
    buildRichTextPage(m_tabs->addTab(QStringLiteral("&Rich Text")));
    buildNotebookPage(m_tabs->addTab(QStringLiteral("&Notebook")));
    buildGridPage(m_tabs->addTab(QStringLiteral("&Grid")));
    // Connected after the pages are added, so a click raised during that setup would not reach the
    // log. The signal carries the tab that was left; the one now in front is asked from the
    // control.
    connect(m_tabs, &widgets::TabControl::click, this, [this](int previous) {
        log(QStringLiteral("tabs Click(previous %1), now %2").arg(previous).arg(m_tabs->tab()));
    });
    setCentralWidget(m_tabs);
}

// Puts the time and two blanks before the event. The text is appended as plain text, so markup
// inside it, such as a selection holding "<b>", is shown as typed and not interpreted.
void GalleryWindow::log(const QString &event)
{
    m_log->appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + event);
}

// The keys given here are the link to the other methods: Open, Report, Exit and Build serve the
// tool bar (the first three also the picture buttons), Checked and Pending the list view, Blue and
// Yellow the label buttons. Renaming one means changing its users too.
void GalleryWindow::buildImages()
{
    m_images.setImageSize({24, 24});
    m_images.add(QStringLiteral("Open"), drawnPicture(QColor(0x2e, 0x7d, 0x32), "P"));
    m_images.add(QStringLiteral("Report"), drawnPicture(QColor(0x15, 0x65, 0xc0), "R"));
    m_images.add(QStringLiteral("Exit"), drawnPicture(QColor(0xc6, 0x28, 0x28), "X"));
    m_images.add(QStringLiteral("Build"), drawnPicture(QColor(0x6a, 0x1b, 0x9a), "B"));
    // The check mark lies outside Latin-1; it arrives intact because QString reads a narrow
    // literal as UTF-8.
    m_images.add(QStringLiteral("Checked"),
                 drawnPicture(QColor(0x2e, 0x7d, 0x32), "\u2713", {16, 16}));
    m_images.add(QStringLiteral("Pending"), drawnPicture(QColor(0xef, 0x6c, 0x00), "?", {16, 16}));
    m_images.add(QStringLiteral("Blue"), band(QColor(0x90, 0xca, 0xf9)));
    m_images.add(QStringLiteral("Yellow"), band(QColor(0xff, 0xee, 0x58)));
}

// The first argument of addButtonMenu names the button the entry belongs to, so each button is
// added before its entries. The handlers at the end only log; even the Exit button leaves the
// window open.
void GalleryWindow::buildToolBar()
{
    auto *bar = new widgets::ToolBar(this);
    bar->setImageList(&m_images);
    bar->addButton(QStringLiteral("Open"), QStringLiteral("Patient List        "),
                   QStringLiteral("Open"), QStringLiteral("Patient List"));
    bar->addButton(QStringLiteral("Report"), QStringLiteral("View Reports"),
                   QStringLiteral("Report"), QStringLiteral("Reports"), widgets::ToolBar::DropDown);
    bar->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Audit"),
                       QStringLiteral("Audit Report"));
    bar->addButtonMenu(QStringLiteral("Report"), QStringLiteral("Census"),
                       QStringLiteral("Census Report"));
    bar->addButton(QStringLiteral("Exit"), QStringLiteral("Exit Application    "),
                   QStringLiteral("Exit"), QStringLiteral("Exit Application"),
                   widgets::ToolBar::DropDown);
    // Button and menu entry may both be called "Exit" because they report through different
    // signals: the button through buttonClick, the entry through buttonMenuClick together with its
    // button's key.
    bar->addButtonMenu(QStringLiteral("Exit"), QStringLiteral("Exit"),
                       QStringLiteral("Exit Application"));
    bar->addButton(QStringLiteral("Build"), QStringLiteral("Build DR Packages"),
                   QStringLiteral("Build"), QStringLiteral("Build DR Packages"));

    // An alert button hosted at a fixed place, as the main window's polls show them.
    auto *alert = new widgets::PictureButton;
    alert->setText(QStringLiteral("L"));
    QFont face(QStringLiteral("Arial Black"), 18);
    face.setBold(true);
    face.setUnderline(true);
    alert->setFont(face);
    alert->setBackColor(QColor(0xff, 0xc0, 0xc0));
    alert->setToolTip(QStringLiteral("There are available patients to be acknowledged."));
    alert->resize(45, 39);
    bar->hostWidget(alert, 8400, 30);
    connect(alert, &QPushButton::clicked, this,
            [this] { log(QStringLiteral("alert button Click")); });

    connect(bar, &widgets::ToolBar::buttonClick, this, [this](const QString &key) {
        log(QStringLiteral("toolbar ButtonClick \"%1\"").arg(key));
    });
    connect(bar, &widgets::ToolBar::buttonMenuClick, this,
            [this](const QString &button, const QString &entry) {
                log(QStringLiteral("toolbar ButtonMenuClick \"%1\" / \"%2\"").arg(button, entry));
            });
    addToolBar(bar);
}

void GalleryWindow::buildStatusBar()
{
    auto *bar = new widgets::StatusBar(this);
    using S = widgets::StatusBar;
    bar->addPanel(S::Text, QStringLiteral("USER'S INITIAL "));
    bar->addPanel(S::Text, QStringLiteral("JDC"), S::Fixed, 700);
    bar->addPanel(S::Text, QStringLiteral("JUANA DELA CRUZ"), S::Wide);
    bar->addPanel(S::CapsLock, QString(), S::Fixed, 800);
    bar->addPanel(S::NumLock, QString(), S::Fixed, 800);
    bar->addPanel(S::Time, QString(), S::Fixed, 1100);
    // The index addPanel returns is kept for this panel alone, since its tooltip is set in a
    // separate call.
    const int date = bar->addPanel(S::Date, QString(), S::Fixed, 1300);
    // The locale is fixed to US English, so the names of weekday and month do not change with the
    // system's language.
    bar->setPanelToolTip(
        date,
        QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd, yyyy")));
    bar->addPanel(S::Text, QStringLiteral("Server Name : (embedded)"), S::Wide);
    setStatusBar(bar);
}

QWidget *GalleryWindow::buildListsPage(QWidget *page)
{
    auto *list = new widgets::CheckListBox;
    // With sorting on, a line's place does not follow the order of adding: URINALYSIS is added
    // first and shown last. Code must ask the list for an index instead of counting along the
    // array.
    list->setSorted(true);
    for (const char *exam : {"URINALYSIS", "CBC WITH PLATELET", "FBS", "BLOOD TYPING", "CREATININE",
                             "POTASSIUM", "SODIUM", "HBSAG"})
        list->addItem(QString::fromLatin1(exam));
    connect(list, &widgets::CheckListBox::click, this, [this, list] {
        // The line text and the checked state go into one arg call, which fills %2 and %3
        // together. With chained calls, an item text containing "%3" would itself be replaced.
        log(QStringLiteral("check list Click: line %1 \"%2\" %3")
                .arg(list->listIndex())
                .arg(list->text(), list->selected(list->listIndex()) ? "checked" : "unchecked"));
    });
    auto *uncheck = new QPushButton(QStringLiteral("Uncheck current line by code (no Click)"));
    // Clears the check mark by taking the line out and adding it again, relying on a new line
    // being unchecked and on the sorted list putting it back in its alphabetical place.
    connect(uncheck, &QPushButton::clicked, this, [list] {
        const int current = list->listIndex();
        // A negative index means there is no current line. A line already unchecked is left alone,
        // as replacing it would change nothing.
        if (current < 0 || !list->selected(current))
            return;
        // Read before the removal, because text() speaks of the current line, which is about to
        // go.
        const QString kept = list->text();
        list->removeItem(current);
        list->addItem(kept);
    });
    auto *listBox = new QWidget;
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(list);
    listLayout->addWidget(uncheck);

    auto *view = new widgets::ListView;
    view->setSmallIcons(&m_images);
    view->addColumn(QStringLiteral("Code"), 900);
    view->addColumn(QStringLiteral("Department"), 3000);
    const QList<std::pair<QString, QString>> departments
        = {{"LB", "LABORATORY"}, {"XR", "X-RAY"}, {"US", "ULTRASOUND"}, {"CT", "CT-SCAN"}};
    for (const auto &[code, name] : departments) {
        // The last argument is the image list key: CT gets the Pending picture, the other
        // departments Checked. The returned index is needed for the next call, which writes the
        // name into column 1, Department; column 0 shows the code.
        const int index = view->addItem(
            code, code, code == u"CT" ? QStringLiteral("Pending") : QStringLiteral("Checked"));
        view->setSubItem(index, 1, name);
    }
    connect(view, &widgets::ListView::itemClick, this, [this, view](int index) {
        log(QStringLiteral("list view ItemClick %1 key \"%2\"")
                .arg(index)
                .arg(view->itemKey(index)));
    });

    // Giving the page as parent installs the layout on it, and adding the group boxes makes them
    // the page's children, so they are deleted with it.
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(group(QStringLiteral("Check-box list (sorted)"), listBox));
    layout->addWidget(group(QStringLiteral("List view (report style, image keys)"), view));
    return page;
}

QWidget *GalleryWindow::buildDatesPage(QWidget *page)
{
    auto *form = new QWidget;
    auto *fields = new QFormLayout(form);
    auto *date = new widgets::DatePicker;
    date->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    // The limits run from a year ago to today and are set before the value; today is the upper
    // limit itself and so falls within them.
    date->setMinDate(QDate::currentDate().addYears(-1));
    date->setMaxDate(QDate::currentDate());
    date->setValue(QDate::currentDate());
    fields->addRow(QStringLiteral("Date (MM/dd/yyyy, last year to today):"), date);

    auto *dateTime = new widgets::DatePicker;
    // The pattern has three y's and a tt mark, unlike the picker above. The row label quotes it,
    // so the two should change together.
    dateTime->setCustomFormat(QStringLiteral("MM/dd/yyy hh:mm:ss tt"));
    dateTime->setValue(QDateTime::currentDateTime());
    fields->addRow(QStringLiteral("Discharge (MM/dd/yyy hh:mm:ss tt):"), dateTime);

    auto *longDate = new widgets::DatePicker;
    longDate->setFormat(widgets::DatePicker::LongDate);
    fields->addRow(QStringLiteral("Long date:"), longDate);

    auto *time = new widgets::TimePicker;
    time->setValue(QDateTime::currentDateTime());
    fields->addRow(QStringLiteral("Time:"), time);
    // The braced list needs a single element type, so the time picker is cast to its base class;
    // without the cast the loop does not compile. Connecting here, after the starting values are
    // set, keeps those from being logged. Each lambda holds its own copy of the picker pointer.
    for (widgets::DatePicker *picker :
         {date, dateTime, longDate, static_cast<widgets::DatePicker *>(time)})
        connect(picker, &widgets::DatePicker::change, this,
                [this, picker] { log(QStringLiteral("picker Change: %1").arg(picker->text())); });

    // The starting text equals the spinner's minimum, so box and spinner begin within the range of
    // 1 to 99.
    auto *box = new QLineEdit(QStringLiteral("1"));
    box->setMaximumWidth(60);
    auto *spinner = new widgets::UpDown;
    spinner->setMin(1);
    spinner->setMax(99);
    spinner->setBuddy(box);
    connect(spinner, &widgets::UpDown::change, this,
            [this, spinner] { log(QStringLiteral("up-down Change: %1").arg(spinner->value())); });
    auto *quantity = new QWidget;
    auto *quantityLayout = new QHBoxLayout(quantity);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantityLayout->addWidget(box);
    quantityLayout->addWidget(spinner);
    quantityLayout->addStretch();
    fields->addRow(QStringLiteral("Quantity (up-down, 1 to 99):"), quantity);

    auto *calendar = new widgets::MonthCalendar;
    calendar->setValue(QDate::currentDate());
    connect(calendar, &widgets::MonthCalendar::dateClick, this, [this](const QDate &day) {
        log(QStringLiteral("calendar DateClick %1")
                .arg(day.toString(QStringLiteral("MM/dd/yyyy"))));
    });

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(group(QStringLiteral("Date and time pickers, up-down"), form));
    layout->addWidget(group(QStringLiteral("Month calendar"), calendar));
    layout->addWidget(group(QStringLiteral("Day schedule (read-only)"), buildSchedule()));
    return page;
}

// Makes a day that starts at 7:00 and lasts 12 * 60 = 720 minutes, so it ends at 19:00 and divides
// into 24 steps of 30. Bookings have to fall inside it.
QWidget *GalleryWindow::buildSchedule()
{
    auto *schedule = new widgets::Schedule;
    schedule->setObjectName(QStringLiteral("gallerySchedule"));
    const QDate today = QDate::currentDate();
    schedule->setDayStartTime(QDateTime(today, QTime(7, 0)));
    schedule->setDayLength(12 * 60);
    schedule->setScheduleIncrement(30);
    for (const char *room : {"OR 1", "OR 2", "DR Suite"})
        schedule->addRoom(QString::fromLatin1(room));
    // The room is matched by name, so the text must equal one added above. This booking runs 90
    // minutes, from 8:00 to 9:30, and the next from 10:30 to 11:30. DR Suite gets none, which
    // leaves a column for trying the empty-slot branch below.
    schedule->addBooking({}, today, QStringLiteral("OR 1"), QDateTime(today, QTime(8, 0)), 90,
                         QStringLiteral("Caesarean section"), QStringLiteral("Elective"));
    schedule->addBooking({}, today, QStringLiteral("OR 2"), QDateTime(today, QTime(10, 30)), 60,
                         QStringLiteral("Tubal ligation"), QStringLiteral("Elective"));
    // The value comes by reference, so what the handler does with it goes back to the schedule. A
    // booking without text counts as an empty slot and is passed on to defaultActivation; on a
    // real booking the value is left untouched and only a line is logged, such as "Caesarean
    // section in OR 1 at 8:00 AM".
    connect(schedule, &widgets::Schedule::activated, this, [this, schedule](int &value) {
        const widgets::ScheduleBooking b = schedule->currentBooking();
        if (b.text.isEmpty()) {
            log(QStringLiteral("schedule activation: empty slot"));
            schedule->defaultActivation(value);
            return;
        }
        log(QStringLiteral("schedule activation: %1 in %2 at %3")
                .arg(b.text, b.room, b.start.toString(QStringLiteral("h:mm AP"))));
    });
    return schedule;
}

QWidget *GalleryWindow::buildButtonsPage(QWidget *page)
{
    auto *links = new QWidget;
    auto *linkLayout = new QVBoxLayout(links);
    // The lambdas keep only the pointer to the caption. That holds after the loop because string
    // literals live as long as the program; a pointer into a temporary string would not.
    for (const char *caption : {"Procedures", "Delivery Record", "Operating Room Record"}) {
        auto *link = new widgets::LinkLabel(QString::fromLatin1(caption));
        connect(link, &widgets::LinkLabel::click, this,
                [this, caption] { log(QStringLiteral("link Click \"%1\"").arg(caption)); });
        linkLayout->addWidget(link);
    }
    auto *disabled = new widgets::LinkLabel(QStringLiteral("Disabled link"));
    disabled->setEnabled(false);
    linkLayout->addWidget(disabled);
    linkLayout->addStretch();

    auto *labels = new QWidget;
    auto *labelLayout = new QHBoxLayout(labels);
    for (const char *caption : {"Save", "Close"}) {
        auto *button = new widgets::PictureLabelButton(QString::fromLatin1(caption));
        button->setNormalPicture(m_images.picture(QStringLiteral("Blue")));
        button->setHoverPicture(m_images.picture(QStringLiteral("Yellow")));
        button->setFixedSize(120, 32);
        connect(button, &widgets::PictureLabelButton::click, this,
                [this, caption] { log(QStringLiteral("label button Click \"%1\"").arg(caption)); });
        labelLayout->addWidget(button);
    }
    labelLayout->addStretch();

    auto *pictures = new QWidget;
    auto *pictureLayout = new QHBoxLayout(pictures);
    const QList<std::pair<QString, QColor>> faces = {{"Open", QColor(0x40, 0x40, 0x00)},
                                                     {"Report", QColor(0xff, 0x80, 0x80)},
                                                     {"Exit", QColor(0x80, 0x00, 0x00)}};
    for (const auto &[key, colour] : faces) {
        auto *button = new widgets::PictureButton;
        button->setPicture(m_images.picture(key));
        button->setBackColor(colour);
        button->setFixedSize(45, 39);
        button->setToolTip(key);
        // The key is captured by copy, because the list it comes from is local and gone by the
        // time a button is pressed.
        connect(button, &QPushButton::clicked, this,
                [this, key] { log(QStringLiteral("picture button Click \"%1\"").arg(key)); });
        pictureLayout->addWidget(button);
    }
    pictureLayout->addStretch();

    auto *progress = new widgets::ProgressBar;
    progress->setMin(0);
    progress->setMax(20);
    // The timer is a child of the bar, and the bar is also the context of the connection, so no
    // tick can reach a bar that has been deleted.
    auto *timer = new QTimer(progress);
    timer->setInterval(150);
    connect(timer, &QTimer::timeout, progress, [progress] {
        // Counts up by one per tick and returns to 0 after the maximum has been shown for one
        // tick. With 0 to 20 that is 21 steps of 150 ms, so a round takes about 3.15 seconds.
        progress->setValue(progress->value() >= progress->max() ? 0 : progress->value() + 1);
    });
    timer->start();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group(QStringLiteral("Link labels (hover to underline)"), links));
    layout->addWidget(
        group(QStringLiteral("Labels acting as buttons over hover pictures"), labels));
    layout->addWidget(group(QStringLiteral("Picture buttons"), pictures));
    layout->addWidget(group(QStringLiteral("Progress bar"), progress));
    layout->addStretch();
    return page;
}

QWidget *GalleryWindow::buildRichTextPage(QWidget *page)
{
    auto *box = new widgets::RichTextBox;
    box->setTextRtf(QString::fromLatin1(sampleRtf));

    // An editable copy of the same RTF. It flows one way: the button loads this text into the rich
    // text box, replacing what was there, while edits made in the box do not come back here.
    auto *source = new QPlainTextEdit(QString::fromLatin1(sampleRtf));
    auto *show = new QPushButton(QStringLiteral("Show this RTF"));
    connect(show, &QPushButton::clicked, box,
            [box, source] { box->setTextRtf(source->toPlainText()); });

    auto *buttons = new QWidget;
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    // Generic in the action because every lambda passed in has a type of its own. The button
    // serves as context of its own connection, so the action goes when the button does.
    auto add = [buttonLayout](const QString &caption, auto action) {
        auto *button = new QPushButton(caption);
        QObject::connect(button, &QPushButton::clicked, button, action);
        buttonLayout->addWidget(button);
    };
    // Reads the format of the selection and sets the opposite, so a second press undoes the first;
    // Italic works the same way.
    add(QStringLiteral("Bold"), [box] { box->setSelBold(!box->selBold()); });
    add(QStringLiteral("Italic"), [box] { box->setSelItalic(!box->selItalic()); });
    add(QStringLiteral("Courier 14"), [box] {
        box->setSelFontName(QStringLiteral("Courier New"));
        box->setSelFontSize(14);
    });
    add(QStringLiteral("Red"), [box] { box->setSelColor(Qt::red); });
    // The old text is logged first, since setSelText replaces the selection it is read from.
    add(QStringLiteral("Upper-case selection"), [this, box] {
        log(QStringLiteral("SelText was \"%1\"").arg(box->selText()));
        box->setSelText(box->selText().toUpper());
    });
    buttonLayout->addStretch();

    auto *editor = new QWidget;
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->addWidget(buttons);
    editorLayout->addWidget(box);
    auto *sourceBox = new QWidget;
    auto *sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->addWidget(source);
    sourceLayout->addWidget(show);

    auto *layout = new QHBoxLayout(page);
    // The factors 3 and 2 share the width, so the editor gets about three fifths of it and the
    // source two fifths.
    layout->addWidget(group(QStringLiteral("Rich text box"), editor), 3);
    layout->addWidget(group(QStringLiteral("Stored RTF"), sourceBox), 2);
    return page;
}

QWidget *GalleryWindow::buildNotebookPage(QWidget *page)
{
    auto *notebook = new widgets::Notebook;
    QWidget *entry = notebook->addPage(QStringLiteral("Notes Entry"));
    auto *entryLayout = new QFormLayout(entry);
    auto *noteDate = new widgets::DatePicker;
    noteDate->setValue(QDate::currentDate());
    entryLayout->addRow(QStringLiteral("Date :"), noteDate);
    entryLayout->addRow(QStringLiteral("Time :"), new widgets::TimePicker);
    entryLayout->addRow(QStringLiteral("Notes...."), new QTextEdit);

    QWidget *past = notebook->addPage(QStringLiteral("Past Notes"));
    auto *pastLayout = new QVBoxLayout(past);
    pastLayout->addWidget(
        new QLabel(QStringLiteral("Earlier notes of the admission are listed here.")));
    pastLayout->addStretch();
    // Follows the pattern of the tab handler: the signal brings the page that was left, and the
    // current one is asked from the notebook.
    connect(notebook, &widgets::Notebook::pageChange, this, [this, notebook](int previous) {
        log(QStringLiteral("notebook PageChange(previous %1), now %2")
                .arg(previous)
                .arg(notebook->currentPage()));
    });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group(QStringLiteral("Two-page notebook"), notebook));
    return page;
}

void GalleryWindow::buildGridPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
#ifdef GALLERY_HAS_FLEX_GRID
    auto *grid = new widgets::FlexGrid;
    // The empty field before the first "|" is fixed column 0, so the five headings take columns 1
    // to 5. "<" aligns left and ">" right, for quantity and amount. The blanks after DESCRIPTION
    // are kept as part of the heading, and since widths fit the headings they make that column
    // wider.
    grid->setFormatString(
        QStringLiteral("|<DEPT|<CODE|<DESCRIPTION                    |>QTY|>AMOUNT"));
    // One heading row, the grid's default, plus one empty data row for the first record.
    grid->setRows(2);
    const QList<QStringList> rows = {{"LB", "0012", "CBC WITH PLATELET", "1", "350"},
                                     {"XR", "0201", "CHEST PA", "1", "480"},
                                     {"US", "0310", "WHOLE ABDOMEN", "1", "1,950"}};
    for (int r = 0; r < rows.size(); ++r) {
        // The first record uses the row already there; each later one appends an empty row before
        // filling it, so three records end with Rows at 4.
        if (r > 0)
            grid->addItem(QString());
        // Both indexes move by one to pass the heading row and the fixed column: rows[1][2],
        // "CHEST PA", goes to row 2, column 3, the cell coloured and set in bold below.
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setTextMatrix(r + 1, c + 1, rows[r][c]);
    }
    grid->setCellBackColor(2, 3, QColor(0xff, 0xff, 0xc0));
    grid->setCellFontBold(2, 3, true);
    // Connected once the grid is filled, so only later moves are logged, whether by mouse, by
    // arrow keys or by code setting Row or Col.
    connect(grid, &widgets::FlexGrid::enterCell, this, [this, grid] {
        log(QStringLiteral("grid EnterCell %1,%2").arg(grid->row()).arg(grid->col()));
    });
    layout->addWidget(group(QStringLiteral("Flex grid"), grid));
#else
    // Keeps the tab in place with a note, so the window has the same six tabs with or without the
    // grid.
    layout->addWidget(new QLabel(QStringLiteral("The flex grid is not part of this build.")));
#endif
}

} // namespace gallery
