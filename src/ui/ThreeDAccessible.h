#pragma once
// How a screen reader works the 3-D option buttons and check boxes: their
// action clicks them, as the mouse and the space bar do, so that the window's
// click handler runs. Qt's own action only flips the value, and a Chooser
// choice or a side option would then do nothing.

// Process-wide; installing it again changes nothing.
void InstallThreeDAccessibility();
