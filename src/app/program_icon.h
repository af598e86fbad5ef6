#pragma once
// The program's icon on its main window.
class QWidget;

namespace plumade {

inline constexpr const char* kProgramIconPath = ":/icons/plumade.svg";

// Gives `window` the program's icon unless it has one. The window system
// takes the icon drawn at four sizes, which would hold back the window's
// first frame; so the window gets it once it is on the screen, or before a
// box it owns comes up (the boxes take their owner's icon), whichever is first.
void GiveProgramIcon(QWidget* window);

}  // namespace plumade
