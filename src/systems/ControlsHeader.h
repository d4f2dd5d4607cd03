#pragma once

#include "systems/SystemFile.h"

// What the main window's controls hold once they have shown a system file's header, and so what a
// save writes back after Open: the guarantee group has four items and the track bars run from 0 to
// 13, so a byte beyond them comes back as the nearest item or position. The pattern buttons keep
// only pressed or not. Minimum and maximum are not reconciled: the track bars are moved from the
// program, which runs no change handler.
//
// The command-line tool writes files with this rule too, so the same steps (open a file, join a
// second, save) give the same bytes from the window and from the command line.
namespace ControlsHeader {

inline constexpr int GuaranteeItems = 4; // "13", "12", "11", "10"
inline constexpr int TrackBarMax = 13;

// `header` as the controls give it back; the record count is left as it is.
SystemFileHeader shown(const SystemFileHeader &header);

} // namespace ControlsHeader
