/*
 * Shows the gallery window, then either runs the event loop or, given a grab folder, steps through
 * the tabs, saves a PNG of each and returns an exit code without entering the loop.
 */
#include "gallery_window.h"
#include "platform/widgets/tab_control.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

// widget-gallery            shows the gallery window
// widget-gallery --grab DIR saves a picture of every tab into DIR and quits
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("widget-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every control of the window kit."));
    parser.addHelpOption();
    const QCommandLineOption grab(
        QStringLiteral("grab"), QStringLiteral("Save a PNG of every tab into <folder>, then quit."),
        QStringLiteral("folder"));
    parser.addOption(grab);
    parser.process(app);

    gallery::GalleryWindow window;
    window.resize(1000, 720);
    window.show();
    if (!parser.isSet(grab))
        return QApplication::exec();

    const QDir folder(parser.value(grab));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return 1;
    bool saved = true;
    for (int tab = 0; tab < window.tabs()->tabs(); ++tab) {
        window.tabs()->setTab(tab);
        // No event loop runs on this path, so events pending after the tab switch are handled
        // here, before the picture is taken.
        QApplication::processEvents();
        const QString file = folder.filePath(QStringLiteral("gallery-%1.png").arg(tab + 1));
        // save() stands left of && so that a failed tab does not keep later ones from being
        // written.
        saved = window.grab().save(file) && saved;
    }
    return saved ? 0 : 1;
}
