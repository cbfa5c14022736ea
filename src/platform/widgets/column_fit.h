#pragma once

// Columns that take the room their list has: a code, a date or an amount is never cut, and the
// name beside it takes what is left. See docs/windows.md, "Texts are whole".

namespace widgets {

class FlexGrid;

// Sizes a grid's shown columns to their texts once it is filled: each as wide as its heading and
// its widest cell, and the room the grid has left to the `stretch` column (a name or a
// description). Where the grid is too narrow for all of them the stretch column gives way, down
// to its heading; its cut cells end in "…" and show the whole in their tooltip. Hidden columns
// (width 0 or 1) stay hidden; fixed columns fit their row headings. The grid fits them again
// whenever it is resized; call it again after the grid is filled anew.
void fitColumns(FlexGrid *grid, int stretch);

// A column of a list that scrolls sideways (a list of many columns): widened, once the grid is
// filled, to its heading and its widest cell, never made narrower than it was laid out.
void widenToText(FlexGrid *grid, int col);

} // namespace widgets
