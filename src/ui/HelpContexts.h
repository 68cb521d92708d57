#pragma once
// The help document's sections by name. Each number is the context a window
// asks for and the section's anchor ("ctx" and the number) in help/zerrow.html.

namespace HelpContext {

inline constexpr int UsingHelp = 0;  // how to use the help viewer itself
inline constexpr int Contents = 256;
inline constexpr int MainWindow = 257;
inline constexpr int KeyAssignments = 258;
inline constexpr int ToolBar = 259;
inline constexpr int Find = 260;
inline constexpr int Description = 261;
inline constexpr int Topics = 262;
inline constexpr int Speller = 263;
inline constexpr int Create = 264;
inline constexpr int StackFiles = 265;
inline constexpr int Edit = 266;
inline constexpr int Print = 267;
inline constexpr int Stepper = 268;  // Flasher and Stepper
inline constexpr int Timer = 269;
inline constexpr int Overview = 270;
inline constexpr int DisplayFonts = 271;
inline constexpr int Chooser = 272;
inline constexpr int CharacterChart = 273;
inline constexpr int KeysMenu = 274;

}  // namespace HelpContext
