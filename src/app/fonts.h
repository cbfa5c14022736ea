#pragma once

// The windows were laid out in twips for the classic Windows faces ("MS Sans Serif", "Arial",
// "Courier New", "Times New Roman"). The metric-compatible Liberation faces stand in for them,
// and Liberation Sans at the classic size is the program font, so texts fit the widths given.
void useClassicFonts();
