#include "app/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

struct Substitute
{
    const char *face;
    const char *standIn;
};

// Same widths as the faces the layouts were measured with (Verdana and Tahoma have no
// metric twin; DejaVu Sans, drawn after Verdana's proportions, is the nearest).
const Substitute substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},         {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},       {"Times New Roman", "Liberation Serif"},
    {"Verdana", "DejaVu Sans"},           {"Tahoma", "DejaVu Sans"},
};

// "MS Sans Serif" 8 pt, the classic dialog font: 11 pixels at 96 dpi.
constexpr double classicPointSize = 8.25;

} // namespace

void useClassicFonts()
{
    for (const Substitute &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.standIn));
    // Without the stand-ins installed the platform's own font serves (texts may then be cut).
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(classicPointSize);
    QApplication::setFont(font);
}
