#pragma once

// Fills the seams every subsystem serves, in the order the program needs: main() calls it once
// before the main window loads (and a test of the whole program does the same).
void installSubsystems();
